#!/usr/bin/env bash
# Installs what the tests need (as root, through apt-get; otherwise says what
# to install), builds from scratch in the release and the sanitizer
# configuration and runs every test in both.
set -euo pipefail
cd "$(dirname "$0")"
. tools/packages.sh
# Build tools, md4c and nlohmann-json, GoogleTest, tmux for the real
# terminal, Emacs as a client of kavlist -a, Neovim and Emacs's eglot as
# clients of kavlin-lsp; groff and man for the manual pages, bash-completion
# to load the installed completion, dpkg-shlibdeps, file and lintian for the
# Debian package; the largest American word list and codespell's
# misspellings, which the bundled dictionaries are held against.
need_packages ./check.sh cmake g++ make libmd4c-dev nlohmann-json3-dev libgtest-dev tmux emacs-nox neovim elpa-eglot \
  groff-base man-db bash-completion dpkg-dev file lintian wamerican-insane codespell
jobs=${JOBS:-$(nproc 2>/dev/null || echo 2)}

run() {
  local dir=$1; shift
  rm -rf "$dir"
  cmake -S . -B "$dir" "$@" >/dev/null
  cmake --build "$dir" -j "$jobs"
  ctest --test-dir "$dir" -j "$jobs" --output-on-failure
}

# No warning is let through: a new one fails the build.
run build -DCMAKE_BUILD_TYPE=Release -DKAVLIN_WERROR=ON
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  run build-sanitize -DCMAKE_BUILD_TYPE=Debug -DKAVLIN_SANITIZE=ON -DKAVLIN_WERROR=ON
