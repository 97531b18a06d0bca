#!/usr/bin/env bash
# cpack -G DEB: the package holds the files of files.txt under /usr and no
# others, says its section and the libraries it needs, and lintian finds
# nothing to report.
set -euo pipefail
build=$1
here=$(cd "$(dirname "$0")" && pwd)
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

fail() { echo "package: $*" >&2; exit 1; }

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$out" > "$out/cpack.log" 2>&1 ||
  fail "cpack -G DEB failed:"$'\n'"$(cat "$out/cpack.log")"
debs=("$out"/kavlin_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "no single kavlin_*.deb in $out"
deb=${debs[0]}

held=$(dpkg-deb --fsys-tarfile "$deb" | tar -t | grep -v '/$' | sed 's|^\./usr/||' | LC_ALL=C sort)
diff <(LC_ALL=C sort "$here/files.txt") <(echo "$held") >&2 || fail "the package's files differ from files.txt (< expected, > in the package)"

[ "$(dpkg-deb -f "$deb" Section)" = text ] || fail "section $(dpkg-deb -f "$deb" Section)"
# The dependencies are those of the programs' shared libraries: none for
# static programs, else at least a versioned libc6.
depends=$(dpkg-deb -f "$deb" Depends)
if readelf -d "$build/kavlist" | grep -q NEEDED; then
  grep -q 'libc6 (>= ' <<< "$depends" || fail "no versioned libc6 among the dependencies: $depends"
  if readelf -d "$build/kavlist" | grep -q 'libmd4c'; then
    grep -q 'libmd4c0' <<< "$depends" || fail "no libmd4c0 among the dependencies: $depends"
  fi
else
  [ -z "$depends" ] || fail "static programs, yet the package depends on $depends"
fi

report=$(lintian --fail-on error,warning "$deb" 2>&1) && status=0 || status=$?
report=$(grep -v '^running with root privileges' <<< "$report" || :)
[ "$status" -eq 0 ] && [ -z "$report" ] || fail "lintian (status $status):"$'\n'"$report"
