#!/usr/bin/env bash
# Builds the program and starts it against the simulated VX-41 printer.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh" run

build="$root/build/run"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF \
      -DMENDORA_BENCH=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" --target mendora mendora-cli vx41sim VX41Controller

bin="$build/bin"
if [ -x "$bin/vx41sim" ]; then
  "$bin/vx41sim" --daemon "$@"
  trap '"$bin/vx41sim" ctl quit >/dev/null 2>&1 || true' EXIT
fi
"$bin/mendora"
