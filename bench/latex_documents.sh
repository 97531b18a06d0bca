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
#
# "no names" is the unknown words again with a copy of the bundled
# kavtex.cfg that lacks the names of LaTeX documentation (\cs, \pkg, \env,
# \meta and the others of its group, which are those of these documents):
# what a new document with its own such commands would get from its
# definitions alone; "rise" is how many more reports that gives.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$here/build}" && pwd)
data=${KAVLIN_DATA:-$here/../shared/data}/latex

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# Both lists of commands from a folder of their own, whatever the user has.
mkdir -p "$tmp/full" "$tmp/nonames"
cp "$here/data/kavtex.cfg" "$tmp/full/kavtex.cfg"
awk '/names, metavariables and packages in LaTeX documentation/ { drop = 1 }
     drop && /^%/ { drop = 0 }
     !drop' "$here/data/kavtex.cfg" > "$tmp/nonames/kavtex.cfg"
kavlist() { (cd "$tmp" && KAVLIN_DIR=$tmp/$1 "$build/kavlist" "${@:2}"); }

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

# How many per cent more b is than a.
rise() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.0f", a ? 100 * (b - a) / a : 0 }'; }

total=0 total_nonames=0
have_aspell=0
command -v aspell > /dev/null 2>&1 && have_aspell=1

printf '%-14s %7s %9s %8s %8s %9s %6s' file lines verbatim unknown checked "no names" rise
((have_aspell)) && printf ' %15s %15s' "aspell unknown" "aspell checked"
printf '\n'
for f in "$data"/*.tex; do
  name=$(basename "$f")
  text_lines "$f" > "$tmp/lines"
  lines=$(wc -l < "$tmp/lines")
  verbatim=$(($(grep -cv '^[[:space:]]*$' "$f") - lines))
  mark "$f" > "$tmp/$name"
  unknown=$(kavlist full "$f" 2>/dev/null | wc -l)
  nonames=$(kavlist nonames "$f" 2>/dev/null | wc -l)
  total=$((total + unknown)) total_nonames=$((total_nonames + nonames))
  kavlist full "$tmp/$name" > "$tmp/out" 2>/dev/null
  printf '%-14s %7d %9d %8d %7s%% %9d %5s%%' "$name" "$lines" "$verbatim" "$unknown" "$(checked_share "$tmp/out")" \
    "$nonames" "$(rise "$unknown" "$nonames")"
  if ((have_aspell)); then
    a_unknown=$(aspell --mode=tex --lang=en_US list < "$f" | wc -l)
    aspell --mode=tex --lang=en_US list < "$tmp/$name" > "$tmp/out"
    printf ' %15d %14s%%' "$a_unknown" "$(checked_share "$tmp/out")"
  fi
  printf '\n'
done
printf '%-14s %7s %9s %8d %8s %9d %5s%%\n' total "" "" "$total" "" "$total_nonames" "$(rise "$total" "$total_nonames")"
