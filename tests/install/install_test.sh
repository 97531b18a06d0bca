#!/usr/bin/env bash
# cmake --install into a temporary prefix: the files of files.txt and no
# others, and the installed programs, run from another folder, find their
# data there; bash-completion loads the completion of each.
set -euo pipefail
build=$1
here=$(cd "$(dirname "$0")" && pwd)
prefix=$(mktemp -d) work=$(mktemp -d) home=$(mktemp -d)
trap 'rm -rf "$prefix" "$work" "$home"' EXIT

fail() { echo "install: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix" >/dev/null
installed=$(cd "$prefix" && find . ! -type d | sed 's|^\./||' | LC_ALL=C sort)
diff <(LC_ALL=C sort "$here/files.txt") <(echo "$installed") >&2 || fail "the installed files differ from files.txt (< expected, > installed)"

cd "$work"
export HOME=$home KAVLIN_DIR=$home
printf 'The colour of teh sky, and its color.\n' > doc.txt
kavlist=$prefix/bin/kavlist
[ "$("$kavlist" doc.txt | tr '\n' ' ')" = "colour teh " ] || fail "kavlist with the American dictionary: $("$kavlist" doc.txt)"
[ "$("$kavlist" -bd english-gb.dic doc.txt | tr '\n' ' ')" = "teh color " ] || fail "kavlist -bd english-gb.dic: $("$kavlist" -bd english-gb.dic doc.txt)"
for program in kavlin kavlist vocabox dictool kavlin-lsp; do
  version=$("$prefix/bin/$program" --version) || fail "$program --version failed"
  grep -q "0\.1\.0" <<< "$version" || fail "$program --version: $version"
done
# kavlin-lsp finds the dictionaries too: a session's diagnostics name the word.
frame() { local LC_ALL=C; printf 'Content-Length: %d\r\n\r\n%s' "${#1}" "$1"; }
session=$(frame '{"jsonrpc":"2.0","id":1,"method":"initialize","params":{"capabilities":{}}}'
          frame '{"jsonrpc":"2.0","method":"textDocument/didOpen","params":{"textDocument":{"uri":"file:///x.txt","languageId":"plaintext","version":1,"text":"the colour of teh sky"}}}'
          frame '{"jsonrpc":"2.0","id":2,"method":"shutdown"}'
          frame '{"jsonrpc":"2.0","method":"exit"}')
answers=$(printf '%s' "$session" | "$prefix/bin/kavlin-lsp") || fail "kavlin-lsp ended with status $?"
grep -q 'Unknown word: \\"teh\\"' <<< "$answers" || fail "kavlin-lsp: $answers"
# bash-completion finds the completion of each program in the prefix.
loader=/usr/share/bash-completion/bash_completion
[ -f "$loader" ] || fail "no $loader: install bash-completion"
for program in kavlin kavlist vocabox dictool kavlin-lsp; do
  loaded=$(XDG_DATA_DIRS=$prefix/share bash -c '. "$1"; _completion_loader "$2"; complete -p "$2"' - "$loader" "$program")
  [[ $loaded == *" -F _"*" $program" && $loaded != *_minimal* ]] || fail "bash-completion loads for $program: $loaded"
done
[ -z "$(ls -A "$work" | grep -v '^doc.txt$')" ] || fail "the programs left files in the folder: $(ls -A "$work")"
