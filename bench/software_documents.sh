#!/usr/bin/env bash
# kavlist against its peers on the manual pages of ../shared/data/man and
# the source files of ../shared/data/code, each in the mode a peer has for
# it: `aspell --mode=nroff list` and `hunspell -n -l` for the pages,
# `aspell --mode=ccpp list` for C, `aspell --mode=perl list` (comments of
# '#') for Python; hunspell has no mode for code and reads none of it.
#
#   reports      per document, its words (wc -w) and the reports (lines of
#                output, every occurrence) of each checker, also per 1,000
#                words; the last column says whether kavlist reports no
#                more than the best peer
#   only kavlist the words kavlist reports on a document that no peer
#                reports, with kavlist's count, most frequent first
#   missed       the words a peer reports that kavlist does not, with each
#                peer's count and what kavlist says of the word alone
#                (bench/markup_documents.sh says more of both)
#   speed        kavlist / aspell in the same mode on the documents of each
#                set concatenated (the pages, the C files, the Python
#                files), the median of PAIRS interleaved pairs of runs
#                (bench/pairs), CPU and wall; the goal is 3x aspell or
#                faster
#
# usage: bench/software_documents.sh [BUILD_DIR] [PAIRS]   (BUILD_DIR
# configured with -DKAVLIN_BENCH=ON for bench/pairs; PAIRS default 11).
# KAVLIN_DATA names another data folder.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$here/build}" && pwd)
pairs=${2:-11}
data=${KAVLIN_DATA:-$here/../shared/data}
[ -x "$build/kavlist" ] || { echo "software_documents.sh: no kavlist in $build" >&2; exit 1; }

. "$here/bench/peer_reports.sh"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
export KAVLIN_DIR=$tmp/home  # no user dictionary of whoever runs it
mkdir -p "$KAVLIN_DIR"

docs=()
for f in "$data"/man/*.[1-9]* "$data"/code/*; do
  [ -f "$f" ] && docs+=("$f")
done
((${#docs[@]})) || { echo "software_documents.sh: no documents in $data/man or $data/code" >&2; exit 1; }

# The aspell mode a peer reads a document in.
aspell_mode() {
  case $1 in
    *.c | *.h | *.cc | *.cpp) echo ccpp ;;
    *.py | *.sh | *.pl) echo perl ;;
    *) echo nroff ;;
  esac
}

have_aspell=0 have_hunspell=0
if command -v aspell > /dev/null 2>&1 &&
   echo word | aspell --lang=en_US --mode=nroff list > /dev/null 2>&1 &&
   echo word | aspell --lang=en_US --mode=ccpp list > /dev/null 2>&1; then
  have_aspell=1
else
  echo "aspell (with aspell-en) is not installed: skipped"
fi
if command -v hunspell > /dev/null 2>&1 && echo word | hunspell -d en_US -n -l > /dev/null 2>&1; then
  have_hunspell=1
else
  echo "hunspell (with hunspell-en-us) is not installed: skipped"
fi

# The reports of each checker on document $1 into $tmp/$2.{kavlist,aspell,hunspell}.
run_checkers() {
  local f=$1 out=$tmp/$2 mode
  mode=$(aspell_mode "$f")
  "$build/kavlist" "$f" > "$out.kavlist" 2>/dev/null
  ((have_aspell)) && aspell --lang=en_US --mode="$mode" list < "$f" > "$out.aspell" 2>/dev/null
  ((have_hunspell)) && [ "$mode" = nroff ] && hunspell -d en_US -n -l < "$f" > "$out.hunspell" 2>/dev/null
  return 0
}

echo "Reports on each document (every occurrence), and per 1,000 words"
printf '%-30s %7s %8s %8s %8s %8s %8s %8s  %-16s %s\n' document words kavlist aspell hunspell \
  "k/1k" "a/1k" "h/1k" best "kavlist <= best peer"
i=0
for f in "${docs[@]}"; do
  i=$((i + 1))
  run_checkers "$f" "$i"
  table_row "$(basename "$f") ($(aspell_mode "$f"))" "$(wc -w < "$f")" "$(reports_of "$i" kavlist)" \
    "$(reports_of "$i" aspell)" "$(reports_of "$i" hunspell)"
done
((have_aspell + have_hunspell)) && only_and_missed

echo
if ((!have_aspell)); then
  echo "Speed: aspell is not installed, skipped"
  exit 0
fi
[ -x "$build/pairs" ] || { echo "Speed: no $build/pairs; build $build with -DKAVLIN_BENCH=ON" >&2; exit 1; }

echo "Speed: kavlist / aspell in the same mode, on the documents of each set concatenated"
printf '%-10s %9s %9s %9s   %-4s %s\n' "" "cpu A/B" "wall A/B" "goal" "" "(median of $pairs pairs; CPU ms of each)"
# A set: its name, the name its concatenation gets (which picks kavlist's
# format), and its files.
speed() {
  local name=$1 all=$tmp/$2 mode
  shift 2
  [ $# -gt 0 ] || return 0
  cat "$@" > "$all"
  mode=$(aspell_mode "$all")
  read -r c w a b < <(ratios "$build/kavlist" "$all" --vs aspell --lang=en_US --mode="$mode" list "<$all")
  awk -v n="$name" -v m="$mode" -v c="$c" -v w="$w" -v a="$a" -v b="$b" -v bytes="$(wc -c < "$all")" 'BEGIN {
    printf "%-10s %9.3f %9.3f %9s   %-4s kavlist %.2f ms, aspell --mode=%s list %.2f ms, on %d bytes\n",
      n, c, w, "<= 0.333", (c <= 0.3333 ? "met" : "NOT"), a, m, b, bytes }'
}
shopt -s nullglob
speed pages all.1 "$data"/man/*.[1-9]*
speed C all.h "$data"/code/*.[ch]
speed Python all.py "$data"/code/*.py
