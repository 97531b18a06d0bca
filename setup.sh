#!/usr/bin/env bash
# Installs what the build needs (as root, through apt-get; otherwise says
# what to install), builds the programs and the bundled dictionaries in
# build/, and checks the bundled sample with kavlist.
set -euo pipefail
cd "$(dirname "$0")"
. tools/packages.sh
need_packages ./setup.sh cmake g++ make libmd4c-dev nlohmann-json3-dev
jobs=${JOBS:-$(nproc 2>/dev/null || echo 2)}

fail() {
  echo "./setup.sh: $*" >&2
  exit 1
}

configure() {
  cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DKAVLIN_TESTS=OFF >/dev/null
}

# A cache left by another checkout, compiler or an interrupted run is the
# one thing a later try could trip over: it goes, and the build starts anew.
if ! configure; then
  echo "./setup.sh: configuring anew from an empty build folder"
  rm -rf build
  configure || { rm -rf build; fail "configuring the build failed (see above)"; }
fi
cmake --build build -j "$jobs" || fail "the build failed (see above); run ./setup.sh again once it is mended"

# The sample's misspellings, found with the bundled dictionary alone: the
# user's own words are kept out of the check.
expected="Teh jumpd recieve seperate"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
found=$(KAVLIN_DIR=$scratch ./build/kavlist data/sample.txt | tr '\n' ' ') || fail "kavlist failed on data/sample.txt"
[ "${found% }" = "$expected" ] || fail "kavlist data/sample.txt printed \"${found% }\", not \"$expected\""

cat <<EOF
Built in build/: the programs, their help and the bundled dictionaries.
kavlist found the misspellings of data/sample.txt: $expected
Check a file with ./build/kavlin FILE; install with cmake --install build.
EOF
