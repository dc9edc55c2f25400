#!/usr/bin/env bash
# The message id generator accepts the checked-in tables and refuses copies with one planted
# fault each (a name given twice, an id given twice, a line without a name, an id missing from
# the Japanese table, an id only the Japanese table has), naming the line at fault.
# Usage: planted-tables.sh CMAKE GENERATOR EN JA
set -euo pipefail
cmake=$1 gen=$2 en=$3 ja=$4
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
tab=$'\t'

# CMake wraps its error text at spaces, so the output is read as one line.
run() {
  local out rc=0
  out=$("$cmake" -DEN="$1" -DJA="$2" -DOUT="$dir/MessageIds.h" -P "$gen" 2>&1) || rc=$?
  tr '\n' ' ' <<<"$out" | tr -s ' '
  return $rc
}

run "$en" "$ja" >/dev/null || { echo "checked-in tables refused"; exit 1; }
grep -q "Succeeded = 2001," "$dir/MessageIds.h" || { echo "no MsgId::Succeeded"; exit 1; }

# refuses EN JA EXPECTED: the generator fails and says EXPECTED
refuses() {
  local out
  if out=$(run "$1" "$2"); then echo "accepted: $3"; exit 1; fi
  grep -qF "$3" <<<"$out" || { echo "expected \"$3\", got: $out"; exit 1; }
}

sed "s/^2002${tab}Failed${tab}/2002${tab}Succeeded${tab}/" "$en" > "$dir/dup-name.tsv"
refuses "$dir/dup-name.tsv" "$ja" "name Succeeded again (first for id 2001)"

sed "s/^2003${tab}Completed${tab}/2001${tab}Completed${tab}/" "$en" > "$dir/dup-id.tsv"
refuses "$dir/dup-id.tsv" "$ja" "id 2001 again"

sed "s/^2003${tab}Completed${tab}/2003${tab}/" "$en" > "$dir/no-name.tsv"
refuses "$dir/no-name.tsv" "$ja" "no-name.tsv:$(grep -n "^2003${tab}" "$en" | cut -d: -f1): not \"id<TAB>UpperCamelName<TAB>text\""

grep -v "^2802${tab}" "$ja" > "$dir/ja-missing.tsv"
refuses "$en" "$dir/ja-missing.tsv" "id 2802 has no text in $dir/ja-missing.tsv"

{ cat "$ja"; printf '9999\tonly here\n'; } > "$dir/ja-extra.tsv"
refuses "$en" "$dir/ja-extra.tsv" "id 9999 is not in $en"
echo ok
