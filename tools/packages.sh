# Sourced by setup.sh, check.sh and .ci/run: makes sure the tools a step
# needs are there before anything is built, so a missing one never leaves a
# half-configured build folder behind.
#
#   need_packages WHO NAME...
#
# NAME is a Debian package from the table below. What is missing is installed
# through apt-get when we run as root; otherwise the one apt-get line that
# installs it is printed and the script ends with status 1. On a system
# without apt-get the list says what to install.

# How to tell that a package's part is there: a command, a header, or a
# command of a least version.
present() {
  case $1 in
    cmake) at_least "$(cmake --version 2>/dev/null | sed -n '1s/.* //p')" 3.25 ;;
    g++) at_least "$(g++ -dumpfullversion 2>/dev/null)" 12 ;;
    libgtest-dev) command -v g++ >/dev/null && echo '#include <gtest/gtest.h>' | g++ -E -x c++ - >/dev/null 2>&1 ;;
    libmd4c-dev) command -v g++ >/dev/null && echo '#include <md4c.h>' | g++ -E -x c++ - >/dev/null 2>&1 ;;
    nlohmann-json3-dev) command -v g++ >/dev/null && echo '#include <nlohmann/json.hpp>' | g++ -E -x c++ - >/dev/null 2>&1 ;;
    neovim) command -v nvim >/dev/null ;;
    elpa-eglot) compgen -G '/usr/share/emacs/site-lisp/elpa/eglot-*/eglot.el' >/dev/null ;;
    wamerican-insane) [ -f /usr/share/dict/american-english-insane ] ;;
    codespell) [ -f /usr/lib/python3/dist-packages/codespell_lib/data/dictionary.txt ] ;;
    dpkg-dev) command -v dpkg-shlibdeps >/dev/null ;;
    groff-base) command -v groff >/dev/null ;;
    man-db) command -v man >/dev/null ;;
    emacs-nox) command -v emacs >/dev/null ;;
    bash-completion) [ -f /usr/share/bash-completion/bash_completion ] ;;
    libclang-rt-dev) command -v clang >/dev/null && compgen -G "$(clang -print-runtime-dir)/libclang_rt.fuzzer*.a" >/dev/null ;;
    *) command -v "$1" >/dev/null ;;
  esac
}

# Whether dotted version $1 is $2 or later.
at_least() {
  [ -n "$1" ] && [ "$(printf '%s\n%s\n' "$2" "$1" | sort -V | head -n1)" = "$2" ]
}

# What each package is, for a system that names its packages otherwise.
describe() {
  case $1 in
    cmake) echo "CMake 3.25 or later" ;;
    g++) echo "GCC's C++ compiler, 12 or later" ;;
    libgtest-dev) echo "GoogleTest headers and libraries" ;;
    libmd4c-dev) echo "md4c, the Markdown parser (headers and library)" ;;
    nlohmann-json3-dev) echo "nlohmann-json, JSON for Modern C++ (headers)" ;;
    neovim) echo "Neovim" ;;
    elpa-eglot) echo "eglot, Emacs's client of language servers" ;;
    wamerican-insane) echo "the largest American English word list" ;;
    codespell) echo "codespell's list of common misspellings" ;;
    dpkg-dev) echo "dpkg-shlibdeps (dpkg-dev)" ;;
    groff-base) echo "groff" ;;
    man-db) echo "man" ;;
    emacs-nox) echo "Emacs" ;;
    file) echo "file" ;;
    bash-completion) echo "bash-completion" ;;
    clang) echo "clang" ;;
    libclang-rt-dev) echo "clang's libFuzzer and sanitizer runtimes" ;;
    *) echo "$1" ;;
  esac
}

need_packages() {
  local who=$1; shift
  local missing=() p
  for p; do present "$p" || missing+=("$p"); done
  [ ${#missing[@]} -eq 0 ] && return 0

  if ! command -v apt-get >/dev/null; then
    echo "$who: this system has no apt-get; install these and run $who again:" >&2
    for p in "${missing[@]}"; do echo "  $(describe "$p")" >&2; done
    exit 1
  fi
  if [ "$(id -u)" != 0 ]; then
    echo "$who needs ${missing[*]}: run this line as root, then $who again:" >&2
    echo "  apt-get install ${missing[*]}" >&2
    exit 1
  fi
  echo "$who: installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq || { echo "$who: apt-get update failed" >&2; exit 1; }
  apt-get install -y -qq --no-install-recommends "${missing[@]}" ||
    { echo "$who: apt-get install ${missing[*]} failed" >&2; exit 1; }
  for p in "${missing[@]}"; do
    present "$p" || { echo "$who: $(describe "$p") is still missing after apt-get install $p" >&2; exit 1; }
  done
}
