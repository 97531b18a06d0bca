#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs each in turn, first alone and then
# forked into parallel workers (-fork), which find what one process never
# meets (an undo that read past a line showed only so), each for SECONDS
# (20 by default), from its seeds in fuzz/corpus/NAME/. A crash, a
# sanitizer report, a leak, a hang or a broken property fails the run; the
# input that did it is kept in BUILD/crashes/. New inputs the fuzzer finds
# go to a scratch copy, so the seeds in the tree stay as they are.
#
#   fuzz/run.sh                                  every target, 20 s alone and 20 s forked
#   fuzz/run.sh 600                              ten minutes each way: before a release
#   FUZZ_TARGETS="fuzz_driver fuzz_scanners" fuzz/run.sh
#   FUZZ_CORPUS=DIR fuzz/run.sh                  keep what is found in DIR/NAME/
#   FUZZ_FORKS=4 fuzz/run.sh                     workers of the forked run (default 2)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-${FUZZ_SECONDS:-20}}
forks=${FUZZ_FORKS:-2}
jobs=${JOBS:-$(nproc 2>/dev/null || echo 2)}
build=${FUZZ_BUILD:-build-fuzz}

CXX=${FUZZ_CXX:-clang++} CC=${FUZZ_CC:-clang} \
  cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKAVLIN_FUZZ=ON -DKAVLIN_TESTS=OFF -DKAVLIN_WERROR=ON >/dev/null
cmake --build "$build" -j "$jobs" --target fuzz_targets

build=$(cd "$build" && pwd)  # forked workers are started by this path, from the targets' scratch folders
crashes=$build/crashes
mkdir -p "$crashes"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
corpora=${FUZZ_CORPUS:-$scratch}

targets=${FUZZ_TARGETS:-$(cd fuzz && ls fuzz_*.cc | sed 's/\.cc$//' | grep -v '^fuzz_support$')}
failed=()
for target in $targets; do
  name=${target#fuzz_}
  mkdir -p "$corpora/$name"
  log=$scratch/$name.log
  for how in alone forked; do
    extra=()
    [ "$how" = forked ] && extra=(-fork="$forks" -ignore_crashes=0 -ignore_timeouts=0 -ignore_ooms=0)
    echo "== $target, ${seconds} s $how"
    if ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1} UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1} \
        "$build/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 "${extra[@]}" \
          -artifact_prefix="$crashes/$name-" -print_final_stats=1 \
          "$corpora/$name" "$PWD/fuzz/corpus/$name" >"$log" 2>&1; then
      # Inputs run: a plain run's final count, or the forked run's last report.
      grep -E '^stat::number_of_executed_units|^#[0-9]+: cov' "$log" | tail -1 || true
    else
      failed+=("$target $how")
      tail -n 60 "$log"
    fi
  done
done

if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzzing failed: ${failed[*]} (inputs in $crashes)" >&2
  exit 1
fi
echo "fuzzing: every target ran ${seconds} s alone and ${seconds} s forked without a fault"
