#!/usr/bin/env bash
# kavlist (and `aspell --mode=tex list`, when installed) on the LaTeX
# documents of ../shared/data/latex: the unknown words of each file, and the
# share of its lines of text that are checked.
#
# usage: bench/latex_documents.sh [BUILD_DIR]
#
# Lines of text are the non-blank lines outside verbatim environments
# (verbatim, verbatim*, Verbatim, lstlisting, minted, comment,
# filecontents). One counts as checked when it begins in checked text: a
# marker word put in front of it is reported. Lines that begin inside math or
# inside a command's argument are not checked, so a region that runs away
# shows as a drop. Blank lines get no marker (they end math).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$here/build}" && pwd)
data=${KAVLIN_DATA:-$here/../shared/data}/latex

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# The file with "zqx<line number in letters a-j> " in front of every
# non-blank line.
mark() {
  awk '{ if ($0 ~ /^[ \t\r]*$/) { print; next }
         n = NR ""; m = ""
         for (i = 1; i <= length(n); i++) m = m substr("abcdefghij", substr(n, i, 1) + 1, 1)
         print "zqx" m " " $0 }' "$1"
}

# The numbers of the lines of text, one a line.
text_lines() {
  awk -v env='\\\\(begin|end)\\{(verbatim\\*?|Verbatim|lstlisting|minted|comment|filecontents\\*?)\\}' '
    { line = $0; begins = 0; ends = 0
      while (match(line, env)) {
        if (substr(line, RSTART + 1, 1) == "b") begins = 1; else ends = 1
        line = substr(line, RSTART + RLENGTH)
      }
      if (!inside && !begins && $0 !~ /^[ \t\r]*$/) print NR
      if (begins && !ends) inside = 1
      if (ends) inside = 0 }' "$1"
}

# Percentage of the lines of text whose marker a checker's output holds.
checked_share() {
  grep '^zqx' "$1" | sed 's/^zqx//' | tr 'abcdefghij' '0123456789' | sort -u > "$tmp/got"
  awk 'NR == FNR { got[$1] = 1; next } { n++; if (got[$1]) c++ } END { printf "%.1f", n ? 100 * c / n : 100 }' \
    "$tmp/got" "$tmp/lines"
}

have_aspell=0
command -v aspell > /dev/null 2>&1 && have_aspell=1

printf '%-14s %7s %9s %8s %8s' file lines verbatim unknown checked
((have_aspell)) && printf ' %15s %15s' "aspell unknown" "aspell checked"
printf '\n'
for f in "$data"/*.tex; do
  name=$(basename "$f")
  text_lines "$f" > "$tmp/lines"
  lines=$(wc -l < "$tmp/lines")
  verbatim=$(($(grep -cv '^[[:space:]]*$' "$f") - lines))
  mark "$f" > "$tmp/$name"
  unknown=$("$build/kavlist" "$f" 2>/dev/null | wc -l)
  "$build/kavlist" "$tmp/$name" > "$tmp/out" 2>/dev/null
  printf '%-14s %7d %9d %8d %7s%%' "$name" "$lines" "$verbatim" "$unknown" "$(checked_share "$tmp/out")"
  if ((have_aspell)); then
    a_unknown=$(aspell --mode=tex --lang=en_US list < "$f" | wc -l)
    aspell --mode=tex --lang=en_US list < "$tmp/$name" > "$tmp/out"
    printf ' %15d %14s%%' "$a_unknown" "$(checked_share "$tmp/out")"
  fi
  printf '\n'
done
