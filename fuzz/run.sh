#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs each in turn for FUZZ_SECONDS (20 by
# default), from its seeds in fuzz/corpus/NAME/. A crash, a sanitizer report,
# a leak, a hang or a broken property fails the run; the input that did it is
# kept in BUILD/crashes/. New inputs the fuzzer finds go to a scratch copy,
# so the seeds in the tree stay as they are.
#
#   fuzz/run.sh                                  every target, 20 s each
#   FUZZ_SECONDS=600 fuzz/run.sh                 ten minutes each
#   FUZZ_TARGETS="fuzz_driver fuzz_scanners" fuzz/run.sh
#   FUZZ_CORPUS=DIR fuzz/run.sh                  keep what is found in DIR/NAME/
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${FUZZ_SECONDS:-20}
jobs=${JOBS:-$(nproc 2>/dev/null || echo 2)}
build=${FUZZ_BUILD:-build-fuzz}

CXX=${FUZZ_CXX:-clang++} CC=${FUZZ_CC:-clang} \
  cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKAVLIN_FUZZ=ON -DKAVLIN_TESTS=OFF >/dev/null
cmake --build "$build" -j "$jobs" --target fuzz_targets

crashes=$(cd "$build" && pwd)/crashes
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
  echo "== $target, ${seconds} s"
  if ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1} UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1} \
      "$build/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -artifact_prefix="$crashes/$name-" -print_final_stats=1 \
        "$corpora/$name" "$PWD/fuzz/corpus/$name" >"$log" 2>&1; then
    grep -E '^stat::number_of_executed_units|^#[0-9]+ +DONE' "$log" | tail -1 || true
  else
    failed+=("$target")
    tail -n 60 "$log"
  fi
done

if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzzing failed: ${failed[*]} (inputs in $crashes)" >&2
  exit 1
fi
echo "fuzzing: every target ran ${seconds} s without a fault"
