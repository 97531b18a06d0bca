#!/usr/bin/env bash
# kavlist against its peers on the Markdown documents of
# ../shared/data/markdown and the HTML documents of ../shared/data/html:
#
#   reports      per document, its words (wc -w) and the reports (lines of
#                output, every occurrence) of kavlist, of `aspell
#                --mode=markdown list` or `aspell --mode=html list`, and of
#                `hunspell -l` or `hunspell -H -l`, each also per 1,000
#                words; the fewest is the best, and the last column says
#                whether kavlist reports no more than the best peer
#   only kavlist the words kavlist reports on a document that neither peer
#                reports, with kavlist's count, most frequent first (the
#                first 15): what kavlist flags that others let pass
#   missed       the words a peer reports on a document that kavlist does
#                not, with each peer's count, most frequent first (the first
#                30), for review: most are words our dictionary knows, but a
#                real misspelling kavlist lost shows here. "alone" is what
#                kavlist says of the word standing alone (the words, one a
#                line, read as plain text): "passes" when its dictionary
#                knows it (or it is no word to kavlist, as with digits),
#                "flags" when not, so the word was not checked where it
#                stood in the document (code, a tag, an address) or was cut
#                into words otherwise.
#   speed        kavlist / `aspell --mode=markdown list`, and the same with
#                --mode=html, on the documents of each format concatenated,
#                the median of PAIRS interleaved pairs of runs (bench/pairs),
#                the ratio taken pair by pair, CPU (user + system) and wall;
#                the goal is kavlist at 3x aspell or faster
#
# Words are compared as the checkers print them, byte for byte. The peers
# read standard input and use en_US; one that is not installed is skipped.
#
# usage: bench/markup_documents.sh [BUILD_DIR] [PAIRS]   (BUILD_DIR
# configured with -DKAVLIN_BENCH=ON for bench/pairs; PAIRS default 11).
# KAVLIN_DATA names another data folder.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$here/build}" && pwd)
pairs=${2:-11}
data=${KAVLIN_DATA:-$here/../shared/data}
[ -x "$build/kavlist" ] || { echo "markup_documents.sh: no kavlist in $build" >&2; exit 1; }

. "$here/bench/peer_reports.sh"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
export KAVLIN_DIR=$tmp/home  # no user dictionary of whoever runs it
mkdir -p "$KAVLIN_DIR"

docs=()
for f in "$data"/markdown/*.md "$data"/html/*.html; do
  [ -f "$f" ] && docs+=("$f")
done
((${#docs[@]})) || { echo "markup_documents.sh: no documents in $data/markdown or $data/html" >&2; exit 1; }

# A peer counts as installed when it runs in both modes on a word.
have_aspell=0 have_hunspell=0
if command -v aspell > /dev/null 2>&1 &&
   echo word | aspell --lang=en_US --mode=markdown list > /dev/null 2>&1 &&
   echo word | aspell --lang=en_US --mode=html list > /dev/null 2>&1; then
  have_aspell=1
else
  echo "aspell (with aspell-en) is not installed: skipped"
fi
if command -v hunspell > /dev/null 2>&1 && echo word | hunspell -d en_US -H -l > /dev/null 2>&1; then
  have_hunspell=1
else
  echo "hunspell (with hunspell-en-us) is not installed: skipped"
fi
peers=$((have_aspell + have_hunspell))

# The reports of each checker on document $1 into $tmp/$2.{kavlist,aspell,hunspell}.
run_checkers() {
  local f=$1 out=$tmp/$2 mode=markdown html=()
  case $f in *.html) mode=html html=(-H) ;; esac
  "$build/kavlist" "$f" > "$out.kavlist" 2>/dev/null
  : > "$out.aspell"
  : > "$out.hunspell"
  ((have_aspell)) && aspell --lang=en_US --mode=$mode list < "$f" > "$out.aspell" 2>/dev/null
  ((have_hunspell)) && hunspell -d en_US "${html[@]}" -l < "$f" > "$out.hunspell" 2>/dev/null
  return 0
}

echo "Reports on each document (every occurrence), and per 1,000 words"
printf '%-30s %7s %8s %8s %8s %8s %8s %8s  %-16s %s\n' document words kavlist aspell hunspell \
  "k/1k" "a/1k" "h/1k" best "kavlist <= best peer"
i=0
declare -A sum
for f in "${docs[@]}"; do
  i=$((i + 1))
  run_checkers "$f" "$i"
  ext=${f##*.}
  words=$(wc -w < "$f")
  k=$(wc -l < "$tmp/$i.kavlist") a=$(wc -l < "$tmp/$i.aspell") h=$(wc -l < "$tmp/$i.hunspell")
  table_row "$(basename "$f")" "$words" "$k" "$a" "$h"
  sum[$ext.w]=$((${sum[$ext.w]:-0} + words)) sum[$ext.k]=$((${sum[$ext.k]:-0} + k))
  sum[$ext.a]=$((${sum[$ext.a]:-0} + a)) sum[$ext.h]=$((${sum[$ext.h]:-0} + h))
done
for ext in md html; do
  [ -n "${sum[$ext.w]:-}" ] && table_row "all .$ext" "${sum[$ext.w]}" "${sum[$ext.k]}" "${sum[$ext.a]}" "${sum[$ext.h]}"
done

if ((peers)); then
  only_and_missed
fi

echo
if ((!have_aspell)); then
  echo "Speed: aspell is not installed, skipped"
  exit 0
fi
if [ ! -x "$build/pairs" ]; then
  echo "Speed: no $build/pairs; build $build with -DKAVLIN_BENCH=ON" >&2
  exit 1
fi

echo "Speed: kavlist / aspell in the same mode, on the documents of each format concatenated"
printf '%-10s %9s %9s %9s   %-4s %s\n' "" "cpu A/B" "wall A/B" "goal" "" "(median of $pairs pairs; CPU ms of each)"
for mode in markdown html; do
  ext=md dir=markdown
  [ $mode = html ] && ext=html dir=html
  files=("$data/$dir"/*."$ext")
  [ -f "${files[0]}" ] || continue
  all=$tmp/all.$ext
  cat "${files[@]}" > "$all"
  read -r c w a b < <(ratios "$build/kavlist" "$all" --vs aspell --lang=en_US --mode=$mode list "<$all")
  awk -v n="$mode" -v c="$c" -v w="$w" -v a="$a" -v b="$b" -v bytes="$(wc -c < "$all")" 'BEGIN {
    printf "%-10s %9.3f %9.3f %9s   %-4s kavlist %.2f ms, aspell --mode=%s list %.2f ms, on %d bytes\n",
      n, c, w, "<= 0.333", (c <= 0.3333 ? "met" : "NOT"), a, n, b, bytes }'
done
