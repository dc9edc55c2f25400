#!/usr/bin/env bash
# Fails when a source file includes one of our headers ("…" or <…>) that its place does not
# allow, and names each such include. The places are data, below:
#   floors  bottom up; a folder may include its own floor and the floors below it. A floor
#           written "rooms: A B …" holds folders that never include each other.
#   apart   folders outside the floors (the simulator): what each may include besides itself;
#           no floor includes them.
# A file belongs to the longest folder named for it ("pages/frame" before "pages"); folders
# named nowhere (res, tests, bench, fuzz) are not checked, nor are includes of them.
# Usage: scripts/check-layers.sh [ROOT]   (ROOT defaults to the checkout)
set -euo pipefail
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}

floors=(
  "base"         # clock, dialogs seam, atomic files, safe names, time stamps
  "session log"  # settings, data folders, the session; operation log, message tables
  "printer"      # controller boundary, spooler, page job, connection guard, printer selection
  "report"       # report formats, machine event log, scrambled container
  "pages/frame"  # page contract, guarded runner, steps, bounded waits, shared supply levels
  "rooms: pages/monitor pages/report pages/print pages/cutting pages/ink pages/motor pages/heater pages/sub pages/system"
                 # one folder per page, its flow and its view
  "pages"        # the page table on top of the pages
  "app cli"      # the program and the command-line tool
  "tools"        # developer tools over the program (screenshots)
)
# The simulator shares only the controller ABI with the program.
apart=(
  "sim printer/ControllerApi.h printer/ControllerOps.h"
)

declare -A floor=() room=() allowed=()
for i in "${!floors[@]}"; do
  set -- ${floors[$i]}
  rooms=0
  [ "$1" = "rooms:" ] && { rooms=1; shift; }
  for dir in "$@"; do floor[$dir]=$i; room[$dir]=$rooms; done
done
for entry in "${apart[@]}"; do
  set -- $entry
  dir=$1; shift
  allowed[$dir]="$*"
done

# Sets `placed` to the longest folder named for PATH (a file or an include target), or "".
place() {
  local d
  placed=""
  for d in "${!floor[@]}" "${!allowed[@]}"; do
    [[ "$1" == "$d"/* && ${#d} -gt ${#placed} ]] && placed=$d
  done
  return 0
}
include='^[0-9]+:[[:space:]]*#[[:space:]]*include[[:space:]]*["<]([^">]*)[">]'

declare -A tops=()
for d in "${!floor[@]}" "${!allowed[@]}"; do [ -d "$root/${d%%/*}" ] && tops[${d%%/*}]=1; done

bad=0
cd "$root"
fail() { echo "$1:$2: includes $3, $4"; bad=1; }
while IFS= read -r -d '' file; do
  file=${file#./}
  place "$file"
  here=$placed
  [ -n "$here" ] || continue
  while IFS= read -r hit; do
    line=${hit%%:*}
    [[ "$hit" =~ $include ]] || continue
    target=${BASH_REMATCH[1]}
    place "$target"
    there=$placed
    [ -n "$there" ] && [ "$there" != "$here" ] || continue
    if [ -n "${allowed[$here]+x}" ]; then
      [[ " ${allowed[$here]} " == *" $target "* ]] ||
        fail "$file" "$line" "$target" "which $here/ does not share with the program"
    elif [ -n "${allowed[$there]+x}" ]; then
      fail "$file" "$line" "$target" "but $there/ is apart from the program"
    elif (( floor[$there] > floor[$here] )); then
      fail "$file" "$line" "$target" "a floor above $here/"
    elif (( floor[$there] == floor[$here] && room[$here] )); then
      fail "$file" "$line" "$target" "but $here/ and $there/ never include each other"
    fi
  done < <(grep -n -E '^[[:space:]]*#[[:space:]]*include[[:space:]]*["<][^">]*/' "$file" || true)
done < <(find "${!tops[@]}" -type f \( -name '*.h' -o -name '*.cpp' -o -name '*.c' \) -print0)
exit $bad
