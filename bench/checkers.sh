#!/usr/bin/env bash
# kavlist against `aspell list`, `ispell -l` and `hunspell -l` on the shared
# corpus: words per second, start-up on a one-word file, peak memory; and the
# share of the real misspellings each reports as unknown.
#
# usage: bench/checkers.sh [BUILD_DIR] [RUNS]
# Needs aspell with aspell-en, ispell with iamerican, hunspell with
# hunspell-en-us, and GNU time (/usr/bin/time). Checkers that are missing
# are skipped.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$here/build}" && pwd)
runs=${2:-7}
data=${KAVLIN_DATA:-$here/../shared/data}
misspellings=$data/misspellings-dev.tsv

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
# The corpus holds 66 NUL bytes (the index marks of its info manuals), and
# kavlist refuses a file with a NUL as it refuses any binary file: every
# checker reads a copy without them.
corpus=$tmp/corpus.txt
tr -d '\000' < "$data/corpus.txt" > "$corpus"
words=$(wc -w < "$corpus")
echo word > "$tmp/one.txt"
cut -f1 "$misspellings" > "$tmp/misspelled.txt"

declare -A cmd=(
  [kavlist]="$build/kavlist FILE"
  [aspell]="aspell list --lang=en_US < FILE"
  [ispell]="ispell -l -d american < FILE"
  [hunspell]="hunspell -d en_US -l FILE"
)
order=(kavlist aspell ispell hunspell)

# Median wall time in milliseconds of `runs` runs of a command line.
median_ms() {
  local line=$1 i start end
  for ((i = 0; i < runs; i++)); do
    start=$(date +%s%N)
    bash -c "$line" > /dev/null 2>&1
    end=$(date +%s%N)
    echo $(((end - start) / 1000))
  done | sort -n | awk '{a[NR]=$1} END {printf "%.2f", a[int((NR+1)/2)] / 1000}'
}

# Peak resident memory in KiB of one run.
peak_kib() {
  /usr/bin/time -o "$tmp/time" -f '%M' bash -c "$1" > /dev/null 2>&1
  tail -n 1 "$tmp/time"
}

# Start-up: the median of many runs on a one-word file, less the cost of
# starting the shell that runs them.
startup_ms() {
  local saved=$runs
  runs=31
  local t=$(median_ms "$1") base=$(median_ms "true")
  runs=$saved
  awk -v t="$t" -v b="$base" 'BEGIN {printf "%.1f", t - b}'
}

printf '%-9s %14s %12s %12s %14s\n' checker "words/s" "start-up ms" "peak MiB" "misspellings"
for c in "${order[@]}"; do
  prog=${cmd[$c]%% *}
  command -v "$prog" > /dev/null 2>&1 || { echo "$c: not installed, skipped"; continue; }
  line=${cmd[$c]//FILE/$corpus}
  ms=$(median_ms "$line")
  rate=$(awk -v w="$words" -v ms="$ms" 'BEGIN {printf "%.2f M", w / ms / 1000}')
  start=$(startup_ms "${cmd[$c]//FILE/$tmp/one.txt}")
  peak=$(awk -v k="$(peak_kib "$line")" 'BEGIN {printf "%.1f", k / 1024}')
  total=$(sort -u "$tmp/misspelled.txt" | wc -l)
  found=$(bash -c "${cmd[$c]//FILE/$tmp/misspelled.txt}" 2>/dev/null | sort -u | wc -l)
  share=$(awk -v f="$found" -v t="$total" 'BEGIN {printf "%.2f %%", 100 * f / t}')
  printf '%-9s %14s %12s %12s %14s\n' "$c" "$rate" "$start" "$peak" "$share"
done
