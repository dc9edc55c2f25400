#!/usr/bin/env bash
# Fails when a source file includes a folder on a floor above its own, or when one page's
# folder includes another's. Floors, bottom up:
#   0 base         clock, dialogs seam, atomic files, safe names, time stamps
#   1 session      settings, data folders, the session; log (operation log, message tables)
#   2 printer      controller boundary, spooler, page job, connection guard, printer selection
#   3 report       report formats, machine event log, scrambled container
#   4 pages/frame  page contract, guarded runner, bounded waits, what several pages share
#   5 pages/<page> one folder per page (flow and view); page folders never include each other
#   6 pages        the page table on top of the page folders
#   7 app, cli     the program and the command-line tool
# Usage: scripts/check-layers.sh [ROOT]   (ROOT defaults to the checkout)
set -euo pipefail
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}
declare -A floor=([base]=0 [session]=1 [log]=1 [printer]=2 [report]=3 [pages/frame]=4
                  [pages]=6 [app]=7 [cli]=7)
pageFloor=5

# The unit a path belongs to: pages/<folder> for a page's folder, else its top folder.
unit() {
  local path=$1 top=${1%%/*} rest
  if [ "$top" = pages ] && [ "$path" != "${path#pages/*/}" ]; then
    rest=${path#pages/}
    printf 'pages/%s' "${rest%%/*}"
  else
    printf '%s' "$top"
  fi
}
floorOf() {
  local u=$1
  if [ -n "${floor[$u]+x}" ]; then printf '%s' "${floor[$u]}"
  elif [ "${u%%/*}" = pages ] && [ "$u" != pages ]; then printf '%s' "$pageFloor"
  else printf ''; fi
}

bad=0
cd "$root"
for dir in base session log printer report pages app cli; do
  [ -d "$dir" ] || continue
  while IFS= read -r -d '' file; do
    from=$(unit "$file")
    fromFloor=$(floorOf "$from")
    while IFS= read -r hit; do
      line=${hit%%:*}
      target=$(printf '%s' "$hit" | sed 's/^[^"]*"\([^"]*\)".*/\1/')
      [ "${target%%/*}" != "$target" ] || continue
      to=$(unit "$target")
      toFloor=$(floorOf "$to")
      [ -n "$toFloor" ] || continue
      if (( toFloor > fromFloor )); then
        echo "$file:$line: includes $target, a floor above $from/"
        bad=1
      elif (( toFloor == pageFloor && fromFloor == pageFloor )) && [ "$to" != "$from" ]; then
        echo "$file:$line: includes $target, another page's folder ($to/)"
        bad=1
      fi
    done < <(grep -n -E '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$file" || true)
  done < <(find "$dir" -type f \( -name '*.h' -o -name '*.cpp' -o -name '*.c' \) -print0)
done
exit $bad
