#!/usr/bin/env bash
# tools/same-night, whose figures docs/shift-codes.md gives, still plays its
# nights: a row a map, the two players' nights of each code under one code.
set -euo pipefail
bin=$1 data=$2 out=$3
here=$(cd "$(dirname "$0")/.." && pwd)
. "$here/support/scenario_lib.sh"
rm -rf "$out" && mkdir -p "$out"
"$here/../tools/same-night" "$bin" "$data" --codes 3 --reports >"$out/figures.txt" 2>"$out/stderr.txt" \
  || fail "the tool exited $?: $(cat "$out/stderr.txt")"
for map in russian_town cottage_in_hills; do
  grep -Eq "^$map +3 +[0-9.]+ +[0-9]+ % +[0-9]+ % +[0-9]+ %$" "$out/figures.txt" \
    || fail "no figures for $map: $(cat "$out/figures.txt")"
done
echo ok
