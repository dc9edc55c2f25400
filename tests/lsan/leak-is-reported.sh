#!/usr/bin/env bash
# Runs PROGRAM (which loses a heap object on purpose) with the suppressions SUPP and passes
# only when LeakSanitizer reports that loss: a nonzero exit and the "detected memory leaks"
# report naming the lost object's allocation in PROGRAM's own source.
# Usage: leak-is-reported.sh PROGRAM SUPP
set -uo pipefail
program=$1 supp=$2
out=$(ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:fast_unwind_on_malloc=0 LSAN_OPTIONS=suppressions="$supp" \
      QT_QPA_PLATFORM=offscreen "$program" 2>&1)
status=$?
printf '%s\n' "$out"
if [ "$status" -eq 0 ]; then
  echo "FAIL: exit status 0, the leak went unreported"; exit 1
fi
if ! grep -q "detected memory leaks" <<<"$out"; then
  echo "FAIL: exit status $status without a leak report"; exit 1
fi
if ! grep -q "LeakInTimer.cpp" <<<"$out"; then
  echo "FAIL: a leak was reported, but not the one made in the timer slot"; exit 1
fi
echo "ok: the leak made in the timer slot is reported"
