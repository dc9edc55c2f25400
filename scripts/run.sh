#!/usr/bin/env bash
# Builds the program and starts it against the simulated VX-41 printer. Arguments go to the
# simulator (e.g. --speed 20, --fresh to start from the defaults instead of its state file).
# Safe to repeat: a second run while the window is open says so and leaves the first run's
# simulator alone; a simulator that already runs is used as it is.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh" run

build="$root/build/run"
(cd "$root" && cmake --preset run >/dev/null)  # RelWithDebInfo, no tests (CMakePresets.json)
cmake --build "$build" -j "$(nproc)" --target mendora mendora-cli vx41sim VX41Controller

bin="$build/bin"
# The program's single-instance lock (Qt's runtime folder); its first line is the holder's pid.
lock="${XDG_RUNTIME_DIR:-/tmp/runtime-$(id -un)}/Mendora.lock"
if [ -f "$lock" ] && holder=$(head -n 1 "$lock" 2>/dev/null) && [ -n "$holder" ] &&
   kill -0 "$holder" 2>/dev/null; then
  echo "Mendora is already running (process $holder); its window stays as it is." >&2
  exit 0
fi

want_speed=""
prev=""
for a in "$@"; do
  [ "$prev" = "--speed" ] && want_speed=$a
  prev=$a
done

if status=$("$bin/vx41sim" ctl status 2>/dev/null); then
  speed=$(sed -n 's/^speed=//p' <<<"$status")
  echo "Using the simulator that already runs (speed $speed)."
  if [ -n "$want_speed" ] && [ "$want_speed" != "$speed" ]; then
    echo "It runs with speed $speed, not $want_speed: stop it with '$bin/vx41sim ctl quit' and run again." >&2
  fi
else
  "$bin/vx41sim" --daemon "$@"
  # Only the simulator this run started is stopped with the window.
  trap '"$bin/vx41sim" ctl quit >/dev/null 2>&1 || true' EXIT
fi
"$bin/mendora"
