#!/usr/bin/env bash
# Fails when a source file includes a folder on a floor above its own. Floors, bottom up:
#   0 base      clock, dialogs seam, atomic files, safe names, time stamps
#   1 session   settings, data folders, the session; log (operation log, message tables)
#   2 printer   controller boundary, spooler, page job, connection guard, printer selection
#   3 report    report formats, machine event log, scrambled container
#   4 pages     every page's flow and view
#   5 app, cli  the program and the command-line tool
# Usage: scripts/check-layers.sh [ROOT]   (ROOT defaults to the checkout)
set -euo pipefail
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}
declare -A floor=([base]=0 [session]=1 [log]=1 [printer]=2 [report]=3 [pages]=4 [app]=5 [cli]=5)

bad=0
cd "$root"
for dir in "${!floor[@]}"; do
  [ -d "$dir" ] || continue
  while IFS= read -r -d '' file; do
    while IFS= read -r hit; do
      line=${hit%%:*}
      target=$(printf '%s' "$hit" | sed 's/^[^"]*"\([^"]*\)".*/\1/')
      up=${target%%/*}
      [ "$up" != "$target" ] && [ -n "${floor[$up]+x}" ] || continue
      if (( floor[$up] > floor[$dir] )); then
        echo "$file:$line: includes $target, a floor above $dir/"
        bad=1
      fi
    done < <(grep -n -E '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$file" || true)
  done < <(find "$dir" -type f \( -name '*.h' -o -name '*.cpp' -o -name '*.c' \) -print0)
done
exit $bad
