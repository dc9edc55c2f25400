#!/usr/bin/env bash
# Builds the two Debian packages (mendora, mendora-sim) and checks them as a distribution
# would: lintian --pedantic with no error and no warning, and each file in its package.
#   scripts/package.sh                 a release build in build/release, packages in build/package
#   scripts/package.sh BUILD [OUT]     packages of an existing build folder (the suite's test)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-}
out=${2:-$root/build/package}
if [ -z "$build" ]; then
  "$root/scripts/deps.sh" test
  build="$root/build/release"
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
  cmake --build "$build" -j "$(nproc)"
fi
rm -rf "$out" && mkdir -p "$out"
out=$(cd "$out" && pwd)
build=$(cd "$build" && pwd)
(cd "$build" && cpack -G DEB -B "$out" >"$out/cpack.log") || { cat "$out/cpack.log" >&2; exit 1; }
shopt -s nullglob
debs=("$out"/*.deb)
[ ${#debs[@]} -eq 2 ] || { echo "expected two packages, got: ${debs[*]}" >&2; exit 1; }

status=0
# The split: the field package has no simulator and no stand-in library.
main=$(ls "$out"/mendora_*.deb) sim=$(ls "$out"/mendora-sim_*.deb)
contents() { dpkg-deb -c "$1" | awk '{print $6}' | sed 's|^\./|/|'; }
for f in /usr/bin/mendora /usr/bin/mendora-cli /usr/share/man/man1/mendora.1.gz \
         /usr/share/man/man1/mendora-cli.1.gz /usr/share/doc/mendora/copyright \
         /usr/share/icons/hicolor/48x48/apps/mendora.png \
         /usr/share/metainfo/example.orvane.Mendora.metainfo.xml \
         /usr/share/doc/mendora/examples/mendora-metrics.timer; do
  contents "$main" | grep -qx "$f" || { echo "mendora lacks $f" >&2; status=1; }
done
for f in /usr/bin/vx41sim /usr/share/man/man1/vx41sim.1.gz /usr/share/doc/mendora-sim/copyright; do
  contents "$sim" | grep -qx "$f" || { echo "mendora-sim lacks $f" >&2; status=1; }
done
contents "$sim" | grep -q '/mendora/libVX41Controller\.so$' || { echo "mendora-sim lacks the library" >&2; status=1; }
if contents "$main" | grep -E 'vx41sim|libVX41Controller'; then
  echo "mendora ships the simulator's files" >&2; status=1
fi

if command -v lintian >/dev/null; then
  # --fail-on: an error or a warning fails; infos and pedantic notes are shown.
  lintian --pedantic --fail-on error,warning --no-tag-display-limit "${debs[@]}" || status=1
else
  echo "lintian is not installed (scripts/deps.sh test installs it)" >&2
  exit 77
fi
[ $status -eq 0 ] && echo "packages: ${debs[*]##*/}"
exit $status
