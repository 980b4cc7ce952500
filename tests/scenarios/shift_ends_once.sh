#!/usr/bin/env bash
# A shift ends once: the fixture map endless_loss has a script that calls the
# loss twice in every update. The shift is lost once, the result screen comes
# up once and stays, and the shift file holds one deadly event.
set -euo pipefail
bin=$1 data=$2 out=$3
. "$(dirname "$0")/../support/scenario_lib.sh"
rm -rf "$out" && mkdir -p "$out"
game_root_with_fixture_map "$data" "$out" endless_loss
write_save "$out/user"
"$bin" --headless --data-root "$out/root" --user-dir "$out/user" --seed 1 --frames 400 --shift endless_loss \
  --trace "$out/trace.txt" --dump "$out/dump.json" 2>"$out/stderr.txt" || fail "the game exited $?"
t=$out/trace.txt
[ "$(grep -c ' shift_lost ' "$t")" -eq 1 ] || fail "not one loss: $(grep -c ' shift_lost ' "$t")"
[ "$(grep -c ' map_event ' "$t")" -eq 1 ] || fail "not one deadly event in the trace"
[ "$(grep -c ' screen name=win_or_lose$' "$t")" -eq 1 ] || fail "the result screen was built more than once"
[ "$(grep -c ' result won=false ' "$t")" -eq 1 ] || fail "the result was not shown once"
files=("$out"/user/shifts/*.json)
[ "${#files[@]}" -eq 1 ] && [ -f "${files[0]}" ] || fail "the shift was not filed once"
[ "$(grep -c '"deadly"' "${files[0]}")" -eq 1 ] || fail "the shift file holds not one deadly event: $(cat "${files[0]}")"
echo ok
