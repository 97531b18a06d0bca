#!/usr/bin/env bash
# The manual pages: groff and man render them without a warning, and each
# page names every option its program's usage text lists.
set -euo pipefail
build=$1
pages=$build/man
failed=0
fail() { echo "man: $*"; failed=1; }

for page in "$pages"/*.[15]; do
  warnings=$(groff -ww -z -man -Tutf8 "$page" 2>&1)
  [ -z "$warnings" ] || fail "groff on $(basename "$page"):"$'\n'"$warnings"
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "man -l $(basename "$page"):"$'\n'"$warnings"
done

# The options a usage text lists ("-t[+-]" is -t), one a line.
options() { grep -oE -- '(^|[ ,|(])--?[a-zA-Z][a-z-]*' | sed 's/^[ ,|(]//' | LC_ALL=C sort -u; }

# Page, then the usage texts of its program.
expect_options() {
  local page=$1 text option; shift
  text=$(groff -man -Tascii -P-cbou "$pages/$page" 2>/dev/null)
  for option in $(printf '%s\n' "$@" | options); do
    grep -qE -- "(^|[^a-z-])$option([^a-z-]|\$)" <<< "$text" || fail "$page does not name $option"
  done
}
expect_options kavlin.1 "$("$build/kavlin" 2>&1 || :)"
expect_options kavlist.1 "$("$build/kavlist" --help)" "$("$build/kavlist" -a --help)"
expect_options vocabox.1 "$("$build/vocabox" --help)"
expect_options dictool.1 "$("$build/dictool" --help)"
expect_options kavlin-lsp.1 "$("$build/kavlin-lsp" --help)"
for command in build list lookup verify compare grades; do
  grep -q "^\.B dictool $command" "$pages/dictool.1" || fail "dictool.1 has no synopsis of $command"
done
exit $failed
