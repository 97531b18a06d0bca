#!/usr/bin/env bash
# What reading UTF-8 costs: kavlist on ../shared/data/corpus.txt (which
# holds UTF-8) against the same corpus transliterated to ASCII, run in
# turn; and the share of the corpus's words each reports.
#
# usage: bench/encodings.sh [BUILD_DIR] [RUNS]
# Needs iconv (glibc's, for //TRANSLIT).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$here/build}" && pwd)
runs=${2:-21}

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
# The corpus holds 66 NUL bytes (the index marks of its info manuals), and
# kavlist refuses a file with a NUL as it refuses any binary file: every
# checker reads a copy without them.
corpus=$tmp/corpus.txt
tr -d '\000' < "${KAVLIN_DATA:-$here/../shared/data}/corpus.txt" > "$corpus"
words=$(LC_ALL=C wc -w < "$corpus")
iconv -f UTF-8 -t ASCII//TRANSLIT "$corpus" > "$tmp/ascii.txt"

ms() {
  local start end
  start=$(date +%s%N)
  "$build/kavlist" "$1" > /dev/null
  end=$(date +%s%N)
  echo $(((end - start) / 1000))
}

# Alternating runs, so that a drift of the machine's speed hits both.
for ((i = 0; i < runs; i++)); do
  echo "$(ms "$corpus") $(ms "$tmp/ascii.txt")"
done > "$tmp/times"

median() { sort -n | awk '{a[NR]=$1} END {printf "%.1f", a[int((NR+1)/2)] / 1000}'; }
utf8_ms=$(cut -d' ' -f1 "$tmp/times" | median)
ascii_ms=$(cut -d' ' -f2 "$tmp/times" | median)
ratio=$(awk '{print $1 / $2}' "$tmp/times" | sort -n | awk '{a[NR]=$1} END {printf "%.3f", a[int((NR+1)/2)]}')

share() { awk -v n="$("$build/kavlist" "$1" | wc -l)" -v w="$words" 'BEGIN {printf "%d (%.2f %%)", n, 100 * n / w}'; }
printf '%-22s %10s %24s\n' input "median ms" "words reported"
printf '%-22s %10s %24s\n' "corpus.txt (UTF-8)" "$utf8_ms" "$(share "$corpus")"
printf '%-22s %10s %24s\n' "transliterated ASCII" "$ascii_ms" "$(share "$tmp/ascii.txt")"
echo "UTF-8 / ASCII, median of $runs paired runs: $ratio; shares of the $words words of wc -w"
