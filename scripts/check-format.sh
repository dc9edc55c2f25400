#!/usr/bin/env bash
# Fails when a tracked C or C++ source of ours differs from what clang-format makes of it
# (the style is .clang-format at the top of the checkout); lists each such file.
# Nothing is rewritten: `clang-format -i FILE` does that.
# Usage: scripts/check-format.sh [ROOT]   (ROOT defaults to the checkout)
set -euo pipefail
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}
cd "$root"
command -v clang-format >/dev/null || { echo "check-format: clang-format is not installed" >&2; exit 2; }

differ=()
total=0
while IFS= read -r -d '' file; do
  total=$((total + 1))
  clang-format --dry-run --Werror "$file" >/dev/null 2>&1 || differ+=("$file")
done < <(git ls-files -z -- '*.c' '*.cc' '*.cpp' '*.h' '*.hpp')

if [ ${#differ[@]} -gt 0 ]; then
  printf '%s\n' "${differ[@]}"
  echo "check-format: ${#differ[@]} of $total files differ from clang-format's layout" >&2
  exit 1
fi
echo "check-format: $total files as clang-format lays them out"
