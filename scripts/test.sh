#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer and runs the whole
# suite. Incremental: a second run rebuilds only what changed.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh" test

build="$root/build/test"
jobs=$(nproc)
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DMENDORA_SANITIZE=ON \
      -DMENDORA_BENCH=OFF >/dev/null
cmake --build "$build" -j "$jobs"

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions="$root/tests/lsan.supp"
cd "$build"
log="$build/ctest-summary.log"
status=0
ctest -j "$jobs" --output-on-failure --timeout 300 | tee "$log" || status=$?

# Short fuzzing runs of every target (clang, libFuzzer); a failure counts as one failed test.
fuzzFailed=0
if [ -x "$root/scripts/fuzz.sh" ]; then
  "$root/scripts/fuzz.sh" smoke || { status=1; fuzzFailed=1; }
fi

# The suite's closing line, after the fuzzing output.
total=$(sed -n 's/.* tests failed out of \([0-9]*\).*/\1/p' "$log" | tail -n 1)
failed=$(sed -n 's/.*, \([0-9]*\) tests failed out of.*/\1/p' "$log" | tail -n 1)
if [ -n "$total" ] && [ -n "$failed" ]; then
  echo "tests: $((total - failed)) passed, $((failed + fuzzFailed)) failed"
fi
exit "$status"
