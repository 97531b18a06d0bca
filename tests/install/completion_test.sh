#!/usr/bin/env bash
# The bash completion: each program's options, the values an option takes,
# the files an argument names.
set -euo pipefail
. "$1"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cd "$scratch"
touch paper.tex notes.txt mine.dic words.txt
mkdir sub

# What completing the last word of the command line offers, sorted.
offered() {
  COMP_WORDS=("$@")
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  local f
  f=$(complete -p "${1##*/}" | sed 's/.*-F \([^ ]*\) .*/\1/')
  COMPREPLY=()
  "$f" "$1" "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD-1]}"
  [ ${#COMPREPLY[@]} -eq 0 ] || printf '%s\n' "${COMPREPLY[@]}" | LC_ALL=C sort | tr '\n' ' '
}

failed=0
expect() {
  local want=$1; shift
  local got
  got=$(offered "$@")
  [ "$got" = "$want" ] || { echo "completing \"$*\": \"$got\", not \"$want\""; failed=1; }
}

expect "-enc " kavlin -e
expect "cp437 latin1 utf8 " kavlin -enc ""
expect "english-gb.dic english.dic mine.dic sub " kavlin -bd ""
expect "mine.dic sub " kavlist -ud ""
expect "2 3 4 5 6 7 8 9 " kavlist -len ""
expect "mine.dic notes.txt paper.tex sub words.txt " kavlin ""
expect "paper.tex " kavlist -t pa
expect "--help --version " kavlin --
expect "-rank -rank- " kavlin -r
expect "-a " /usr/bin/kavlist -a  # the ispell-style modes: kavlist's alone
expect "" kavlin -a
expect "american british en_GB en_US mine.dic sub " kavlist -a -d ""
expect "html md tex text xml " kavlin -mode ""
expect "markdown md " kavlist -a --mode=m
expect "html " kavlist -a --mode = h  # as bash splits it
expect "-math -math- -mode " vocabox -m
expect "utf8 " vocabox -enc u
expect "build " dictool b
expect "mine.dic sub " dictool lookup ""
expect "" dictool lookup mine.dic w
expect "mine.dic notes.txt paper.tex sub words.txt " dictool build ""
expect "--help --stdio --version " kavlin-lsp --
expect "--stdio " kavlin-lsp --s
exit $failed
