#!/usr/bin/env bash
# The line protocol editors speak: kavlist -a against aspell -a and
# hunspell -a on the shared corpus, every line sent as text (^ in front) as
# an editor sends a buffer, all three on the same input in one run. Prints
# words per second (wc -w words of the input over the wall time) and each
# rate against aspell's, after checking that every checker answered every
# line with one block.
#
# usage: bench/pipe.sh [BUILD_DIR] [RUNS] [LINES]
# RUNS (default 1) runs of each, the median counts; LINES (default all) the
# first lines of the corpus only. hunspell -a is slow on this corpus (close
# to an hour for all of it); aspell -a takes about half a minute. Needs
# aspell with aspell-en and hunspell with hunspell-en-us; a checker that is
# missing is skipped.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$here/build}" && pwd)
runs=${2:-1}
lines=${3:-0}
data=${KAVLIN_DATA:-$here/../shared/data}

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
if [ "$lines" -gt 0 ]; then head -n "$lines" "$data/corpus.txt" > "$tmp/text"; else cp "$data/corpus.txt" "$tmp/text"; fi
sed 's/^/^/' "$tmp/text" > "$tmp/in"
words=$(wc -w < "$tmp/text")
blocks=$(wc -l < "$tmp/in")

declare -A cmd=(
  [kavlist]="$build/kavlist -a -d en_US --encoding=utf-8 -p $tmp/user.dic"
  [aspell]="aspell -a --lang=en_US --encoding=utf-8"
  [hunspell]="hunspell -a -d en_US -i UTF-8"
)
order=(kavlist aspell hunspell)

# Median wall time in milliseconds of `runs` runs; the last answer is kept.
median_ms() {
  local i start end
  for ((i = 0; i < runs; i++)); do
    start=$(date +%s%N)
    bash -c "$1 < '$tmp/in' > '$tmp/out'" 2> /dev/null
    end=$(date +%s%N)
    echo $(((end - start) / 1000000))
  done | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'
}

echo "input: $words words on $blocks lines"
printf '%-9s %12s %12s %10s\n' checker "seconds" "words/s" "vs aspell"
declare -A rate
for c in "${order[@]}"; do
  prog=${cmd[$c]%% *}
  command -v "$prog" > /dev/null 2>&1 || { echo "$c: not installed, skipped"; continue; }
  ms=$(median_ms "${cmd[$c]}")
  answered=$(grep -c '^$' "$tmp/out" || true)
  [ "$answered" -eq "$blocks" ] || echo "$c: $answered answer blocks for $blocks lines"
  rate[$c]=$(awk -v w="$words" -v ms="$ms" 'BEGIN {printf "%.0f", w * 1000 / ms}')
  vs=$([ -n "${rate[aspell]:-}" ] && awk -v r="${rate[$c]}" -v a="${rate[aspell]}" 'BEGIN {printf "%.2fx", r / a}' || echo "-")
  printf '%-9s %12.2f %12s %10s\n' "$c" "$(awk -v ms="$ms" 'BEGIN {print ms / 1000}')" "${rate[$c]}" "$vs"
done
# kavlist ran before aspell: its ratio, now that aspell's rate is known.
if [ -n "${rate[kavlist]:-}" ] && [ -n "${rate[aspell]:-}" ]; then
  awk -v r="${rate[kavlist]}" -v a="${rate[aspell]}" 'BEGIN {printf "kavlist -a is %.2f times as fast as aspell -a\n", r / a}'
fi
