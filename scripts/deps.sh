#!/usr/bin/env bash
# Installs the Debian packages the build, the tests or the program need, only those missing.
# Usage: scripts/deps.sh build|test|run|bench
set -euo pipefail

build=(cmake ninja-build g++ pkg-config qt6-base-dev libgl-dev libbenchmark-dev libcups2-dev)
build+=(qt6-charts-dev libqt6opengl6-dev)  # plots on the pages
build+=(qt6-l10n-tools)                    # lupdate, lrelease: the translation catalogues
test=(libgtest-dev libgmock-dev clang libclang-rt-14-dev clang-format cups cups-client
      libxml2-utils fonts-dejavu-core
      python3-prometheus-client  # the metrics checked by a real parser
      lintian file dpkg-dev)     # the packages built and checked as a distribution would
run=(cups-client fonts-dejavu-core fonts-ipafont-gothic fonts-noto-cjk qt6-translations-l10n xdg-utils)
bench=(xvfb libxtst-dev fonts-dejavu-core)  # the input-latency benchmark's display and clicks

want=("${build[@]}")
case "${1:-build}" in
  test) want+=("${test[@]}") ;;
  run) want+=("${run[@]}") ;;
  bench) want+=("${bench[@]}") ;;
  build) ;;
  *) echo "usage: $0 build|test|run|bench" >&2; exit 2 ;;
esac

missing=()
for p in "${want[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

# As root directly; otherwise through sudo, which must exist. The non-interactive setting is
# passed through sudo (which would drop it from the environment).
run=(env DEBIAN_FRONTEND=noninteractive)
if [ "$(id -u)" -ne 0 ]; then
  if ! command -v sudo >/dev/null 2>&1; then
    echo "Missing Debian packages: ${missing[*]}" >&2
    echo "Install them as root: apt-get install --no-install-recommends ${missing[*]}" >&2
    exit 1
  fi
  run=(sudo "${run[@]}")
fi
echo "Installing: ${missing[*]}"
"${run[@]}" apt-get update -qq
"${run[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
