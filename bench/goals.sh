#!/usr/bin/env bash
# kavlist's speed and memory against its peers, each as the median of PAIRS
# interleaved pairs of runs (A B A B ...; bench/pairs), the ratio taken pair
# by pair, so that a machine whose speed drifts still gives a fair figure:
#
#   corpus     kavlist / `aspell list` on ../shared/data/corpus.txt
#   latex      kavlist / `aspell --mode=tex list` on the LaTeX documents of
#              ../shared/data/latex, concatenated
#   floor      kavlist / the floor program (bench/floor: a hash set of every
#              form, timed in-process) on the corpus; kavlist's whole run
#              against the floor's lookups alone
#   lookups    in-process lookups of every corpus word: ours / aspell_speller_check
#              (dict_bench --lookup-pairs; only where dict_bench is built)
#   candidates `kavlist -a` / `aspell -a` (its normal suggestion mode) on the
#              misspellings of ../shared/data/misspellings-dev.tsv, each sent
#              as a `^word` line, as an editor asks for one word
#   start-up   kavlist / `ispell -l` on a one-word file
#   peak       peak resident memory, kavlist / `ispell -l`, on the corpus and
#              on the one-word file
#
# Times are CPU times (user + system), which a loaded machine disturbs less
# than wall times; the wall ratios are printed beside them. A ratio under 1
# means kavlist is the faster (or the smaller).
#
# usage: bench/goals.sh [BUILD_DIR] [PAIRS]   (BUILD_DIR configured with
# -DKAVLIN_BENCH=ON; PAIRS default 11). Needs aspell with aspell-en and ispell
# with iamerican.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$here/build}" && pwd)
pairs=${2:-11}
data=${KAVLIN_DATA:-$here/../shared/data}

for need in aspell ispell; do
  command -v $need > /dev/null || { echo "goals.sh: $need is not installed" >&2; exit 1; }
done
[ -x "$build/pairs" ] && [ -x "$build/floor" ] || { echo "goals.sh: build $build with -DKAVLIN_BENCH=ON" >&2; exit 1; }

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
# The corpus holds 66 NUL bytes (the index marks of its info manuals), and
# kavlist refuses a file with a NUL as it refuses any binary file: every
# checker reads a copy without them.
corpus=$tmp/corpus.txt
tr -d '\000' < "$data/corpus.txt" > "$corpus"
export KAVLIN_DIR=$tmp/home  # no user dictionary of whoever runs it
mkdir -p "$KAVLIN_DIR"
echo word > "$tmp/one.txt"
cat "$data"/latex/*.tex > "$tmp/all.tex"
cut -f1 "$data/misspellings-dev.tsv" | sed 's/^/^/' > "$tmp/misspellings.in"

# "A/B cpu" and "A/B wall" medians of a pairs run: "cpu wall".
ratios() {
  "$build/pairs" -n "$pairs" -- "$@" > "$tmp/pairs.out"
  awk '$1 == "A/B" && $2 == "cpu" {c = $3} $1 == "A/B" && $2 == "wall" {w = $3}
       $1 == "A/B" && $2 == "peak" {p = $3} END {print c, w, p}' "$tmp/pairs.out"
}

# A line of the table: name, cpu ratio, wall ratio, goal (ratio at most).
report() {
  awk -v n="$1" -v c="$2" -v w="$3" -v g="$4" -v d="$5" \
    'BEGIN {printf "%-10s %9.3f %9.3f %9s   %-4s %s\n", n, c, w, "<= " g, (c <= g ? "met" : "NOT"), d}'
}

printf '%-10s %9s %9s %9s   %s\n' "" "cpu A/B" "wall A/B" "goal" "(median of $pairs pairs)"

read -r c w p < <(ratios "$build/kavlist" "$corpus" --vs aspell list --lang=en_US "<$corpus")
report corpus "$c" "$w" 0.25 "kavlist at 4x aspell list or faster"
corpus_peak=$p

read -r c w p < <(ratios "$build/kavlist" "$tmp/all.tex" --vs aspell --mode=tex list --lang=en_US "<$tmp/all.tex")
report latex "$c" "$w" 0.2857 "kavlist at 3.5x aspell --mode=tex list or faster"

# The floor times itself: kavlist's whole run against the floor's timed part.
for ((i = 0; i < pairs; i++)); do
  k=$("$build/pairs" -n 1 -w 0 -- "$build/kavlist" "$corpus" |
      awk '$1 == "A" && $2 == "cpu" {c = $4} $1 == "A" && $2 == "wall" {w = $4} END {print c, w}')
  f=$("$build/floor" "$build/english.dic" "$corpus" | head -n 1)
  echo "$k $f"
done | awk '{print $1 / $3, $2 / $4}' > "$tmp/floor"
c=$(cut -d' ' -f1 "$tmp/floor" | sort -g | awk '{a[NR] = $1} END {print a[int((NR + 1) / 2)]}')
w=$(cut -d' ' -f2 "$tmp/floor" | sort -g | awk '{a[NR] = $1} END {print a[int((NR + 1) / 2)]}')
report floor "$c" "$w" 1.3 "kavlist within 1.3x of the floor"

if [ -x "$build/dict_bench" ]; then
  read -r c w < <(KAVLIN_DIC=$build/english.dic KAVLIN_CORPUS=$corpus "$build/dict_bench" --lookup-pairs="$pairs" | tail -n 1)
  report lookups "$c" "$w" 0.3333 "in-process lookups at 3x aspell_speller_check or faster"
else
  echo "lookups    dict_bench is not built (it needs Google Benchmark, libaspell-dev, libhunspell-dev)"
fi

read -r c w p < <(ratios "$build/kavlist" -a -d en_US "<$tmp/misspellings.in" --vs aspell -a --lang=en_US "<$tmp/misspellings.in")
report candidates "$c" "$w" 0.5 "kavlist -a at 2x aspell -a or faster, a misspelling a line"

read -r c w p < <(ratios "$build/kavlist" "$tmp/one.txt" --vs ispell -l -d american "<$tmp/one.txt")
report start-up "$c" "$w" 0.6 "on a one-word file, against ispell -l"
one_peak=$p

read -r c w p < <(ratios "$build/kavlist" "$corpus" --vs ispell -l -d american "<$corpus")
awk -v p="$p" -v q="$one_peak" -v a="$corpus_peak" 'BEGIN {
  printf "%-10s %9.3f %9s %9s   %-4s %s\n", "peak", p, "", "<= 1", (p <= 1 ? "met" : "NOT"), "on the corpus, against ispell -l"
  printf "%-10s %9.3f %9s %9s   %-4s %s\n", "peak", q, "", "<= 1", (q <= 1 ? "met" : "NOT"), "on a one-word file, against ispell -l"
  printf "%-10s %9.3f %9s %9s   %s\n", "peak", a, "", "", "on the corpus, against aspell list (for the record)" }'
