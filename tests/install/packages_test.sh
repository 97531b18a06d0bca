#!/usr/bin/env bash
# tools/packages.sh, which setup.sh and check.sh run first: with everything
# there it says nothing; a missing tool is installed through apt-get as
# root, or named in the one apt-get line to run (status 1); without apt-get
# the list says what to install (status 1).
set -euo pipefail
packages=$1
scratch=$(mktemp -d)
chmod 755 "$scratch"
trap 'rm -rf "$scratch"' EXIT
failed=0

# A PATH that holds the shell's helpers and the given commands only.
sandbox() {
  local bin=$scratch/bin.$1; shift
  mkdir -p "$bin"
  local c
  for c in bash sed sort head id cat env "$@"; do ln -sf "$(command -v "$c")" "$bin/$c"; done
  echo "$bin"
}

# Runs need_packages in a fresh shell on PATH $1 (as nobody when $2 is
# "user" and we are root); its output and status.
try() {
  local path=$1 as=$2; shift 2
  local run=(env -i PATH="$path" bash -c '. "$0"; need_packages ./check.sh "$@"' "$packages" "$@")
  if [ "$as" = user ] && [ "$(id -u)" = 0 ]; then run=(setpriv --reuid=nobody --regid=nogroup --clear-groups "${run[@]}"); fi
  "${run[@]}" 2>&1 && echo "status 0" || echo "status $?"
}

expect() {  # what, output, text it must hold
  grep -qF -- "$3" <<< "$2" || { echo "$1: no \"$3\" in:"; echo "$2"; failed=1; }
}

all=$(sandbox all cmake g++ make tmux apt-get)
out=$(try "$all" user cmake g++ make libgtest-dev tmux)
[ "$out" = "status 0" ] || { echo "everything there: $out"; failed=1; }

no_tmux=$(sandbox no_tmux cmake g++ make apt-get)
out=$(try "$no_tmux" user cmake g++ tmux)
expect "missing, not root" "$out" "  apt-get install tmux"
expect "missing, not root" "$out" "status 1"

no_apt=$(sandbox no_apt g++)
out=$(try "$no_apt" root cmake g++ tmux)
expect "no apt-get" "$out" "this system has no apt-get"
expect "no apt-get" "$out" "  CMake 3.25 or later"
expect "no apt-get" "$out" "status 1"

if [ "$(id -u)" = 0 ]; then
  # A stand-in apt-get that records its arguments and "installs" tmux.
  fake=$(sandbox fake cmake g++ make)
  cat > "$fake/apt-get" <<FAKE
#!$(command -v bash)
echo "\$*" >> "$scratch/apt.log"
[ "\$1" = install ] && $(command -v ln) -s "$(command -v tmux)" "$fake/tmux"
exit 0
FAKE
  chmod +x "$fake/apt-get"
  out=$(try "$fake" root cmake g++ tmux)
  expect "missing, root" "$out" "installing tmux"
  expect "missing, root" "$out" "status 0"
  expect "apt-get's arguments" "$(cat "$scratch/apt.log")" "install -y -qq --no-install-recommends tmux"
else
  echo "not root: the installing path is not tried"
fi
exit $failed
