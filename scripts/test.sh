#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer and runs the whole
# suite: the layering and format checks, every ctest, then the short fuzzing runs.
# Incremental: a second run rebuilds only what changed.
#   scripts/test.sh           the whole suite, as CI runs it
#   scripts/test.sh --quick   the same without the fuzzing runs (also MENDORA_SKIP_FUZZ=1) and
#                             without running each test binary whole (ctest label "whole")
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
skipFuzz=${MENDORA_SKIP_FUZZ:-0}
quick=0
case "${1:-}" in
  --quick) skipFuzz=1; quick=1 ;;
  "") ;;
  *) echo "usage: $0 [--quick]" >&2; exit 2 ;;
esac
"$root/scripts/deps.sh" test

# Source checks before the build; each one that fails counts as one failed test, and the
# build and the tests still run.
status=0
checksFailed=()
"$root/scripts/check-layers.sh" "$root" || { status=1; checksFailed+=(layers); }
"$root/scripts/check-format.sh" "$root" || { status=1; checksFailed+=(format); }

build="$root/build/test"
jobs=$(nproc)
# The "test" preset of CMakePresets.json: Debug, sanitizers, tests; it also links the build's
# compile_commands.json at the root for editors.
(cd "$root" && cmake --preset test >/dev/null)
cmake --build "$build" -j "$jobs"

# The fast unwinder: the slow one (fast_unwind_on_malloc=0) unwinds every allocation through
# Qt's frames, which have no frame pointers, and costs about three quarters of the tests' time.
# The leak test in tests/lsan uses the slow one itself, as do the suppressions' own checks; for
# a leak report whose stack stops inside Qt, MENDORA_FULL_LEAK_STACKS=1 gives the whole stacks.
unwind=""
[ "${MENDORA_FULL_LEAK_STACKS:-0}" = 1 ] && unwind=":fast_unwind_on_malloc=0"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1$unwind
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions="$root/tests/lsan.supp"
cd "$build"

# Every row of a parameterised test has a name of its own (no bare index, no printed value).
unnamed=$(ctest -N 2>/dev/null | grep -E '^ *Test +#' | grep -E '/[0-9]+$|GetParam\(\)' || true)
if [ -n "$unnamed" ]; then
  echo "Parameterised rows without a name generator:" >&2
  echo "$unnamed" >&2
  status=1; checksFailed+=(row-names)
fi

log="$build/ctest-summary.log"
skipWhole=()
[ "$quick" = 1 ] && skipWhole=(-LE whole)
# Most tests spend their time waiting on a simulated printer or a socket: on a few cores twice
# as many tests as cores keep them busy.
ctestJobs=$(( jobs < 8 ? jobs * 2 : jobs ))
ctest -j "$ctestJobs" --output-on-failure --timeout 300 "${skipWhole[@]}" | tee "$log" || status=1

# Short fuzzing runs of every target (clang, libFuzzer); a failure counts as one failed test.
if [ "$skipFuzz" = 1 ]; then
  echo "fuzzing skipped (--quick)"
elif [ -x "$root/scripts/fuzz.sh" ]; then
  "$root/scripts/fuzz.sh" smoke || { status=1; checksFailed+=(fuzz); }
fi

# The suite's closing line, after the fuzzing output.
total=$(sed -n 's/.* tests failed out of \([0-9]*\).*/\1/p' "$log" | tail -n 1)
failed=$(sed -n 's/.*, \([0-9]*\) tests failed out of.*/\1/p' "$log" | tail -n 1)
if [ -n "$total" ] && [ -n "$failed" ]; then
  line="tests: $((total - failed)) passed, $((failed + ${#checksFailed[@]})) failed"
  [ ${#checksFailed[@]} -eq 0 ] || line+=" (checks failed: ${checksFailed[*]})"
  echo "$line"
fi
exit "$status"
