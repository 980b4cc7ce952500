#!/usr/bin/env bash
# A key that goes down and up between two frames (a quick tap at a low frame
# rate) is still one press: the hidden win key tapped so wins the shift once.
set -euo pipefail
bin=$1 data=$2 out=$3
. "$(dirname "$0")/../support/scenario_lib.sh"
rm -rf "$out" && mkdir -p "$out/user"

printf '300 key_down m\n300 key_up m\n' >"$out/input.txt"
"$bin" --headless --data-root "$data" --user-dir "$out/user" --seed 1 --frames 320 \
  --shift russian_town --input "$out/input.txt" --trace "$out/trace.txt" 2>"$out/stderr.txt"
[ "$(grep -c ' shift_won ' "$out/trace.txt")" -eq 1 ] || fail "the tap did not win the shift once"
echo ok
