#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, ASan + UBSan) in build/fuzz and runs them.
#   scripts/fuzz.sh smoke          each target for a short fixed time, as many at a time as
#                                  there are cores (each on a core of its own)
#   scripts/fuzz.sh long SECONDS   all targets at once for SECONDS each
# Logs: build/fuzz/logs/<mode>-<target>.log.
# Seeds live in fuzz/corpus/<target>/; what the fuzzer finds on top goes to build/fuzz/corpus,
# so the repository's seed corpus stays small. A crash fails the script.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
mode=${1:-smoke}
case "$mode" in
  smoke) seconds=20 ;;
  long) seconds=${2:?usage: $0 long SECONDS} ;;
  *) echo "usage: $0 smoke | long SECONDS" >&2; exit 2 ;;
esac

build="$root/build/fuzz"
targets=(fuzz_events fuzz_report fuzz_reader fuzz_scramble fuzz_settings fuzz_queues fuzz_wire fuzz_scenario)
(cd "$root" && cmake --preset fuzz >/dev/null)  # clang, RelWithDebInfo (CMakePresets.json)
cmake --build "$build" --target "${targets[@]}"

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
mkdir -p "$build/logs"
run() {
  local t=$1 work="$build/corpus/$1" len=4096
  [ "$t" = fuzz_reader ] && len=65536  # its seeds are whole saved reports
  mkdir -p "$work" "$build/artifacts/$t"
  "$build/bin/$t" -max_total_time="$seconds" -max_len=$len -timeout=10 -print_final_stats=1 \
      -artifact_prefix="$build/artifacts/$t/" "$work" "$root/fuzz/corpus/$t" \
      >"$build/logs/$mode-$t.log" 2>&1
}

status=0
if [ "$mode" = smoke ]; then
  # A fuzzer runs on one core: a batch of as many targets as cores costs one target's time,
  # and every target still fuzzes its full time. Reported in the targets' order.
  cores=$(nproc)
  for ((i = 0; i < ${#targets[@]}; i += cores)); do
    batch=("${targets[@]:i:cores}")
    pids=()
    for t in "${batch[@]}"; do run "$t" & pids+=($!); done
    for k in "${!batch[@]}"; do
      t=${batch[$k]}
      if wait "${pids[$k]}"; then echo "$t: ok ($(grep -m1 -o "stat::number_of_executed_units: *[0-9]*" "$build/logs/$mode-$t.log" | grep -o '[0-9]*$') runs)"
      else echo "$t: FAILED, see $build/logs/$mode-$t.log" >&2; tail -30 "$build/logs/$mode-$t.log" >&2; status=1; fi
    done
  done
else
  pids=()
  for t in "${targets[@]}"; do run "$t" & pids+=($!); done
  for i in "${!targets[@]}"; do
    if wait "${pids[$i]}"; then echo "${targets[$i]}: ok"; else echo "${targets[$i]}: FAILED" >&2; status=1; fi
  done
  for t in "${targets[@]}"; do echo "== $t"; grep -E "^#[0-9]+.*(DONE|cov:)" "$build/logs/$mode-$t.log" | tail -1; grep "^stat::" "$build/logs/$mode-$t.log"; done
fi
exit $status
