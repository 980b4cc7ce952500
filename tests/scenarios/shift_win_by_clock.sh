#!/usr/bin/env bash
# A whole shift of russian_town with the fast clock and no input: six clock
# minutes take about four real minutes (40 frames a clock second), the shift
# is won by the clock, one fade to black follows and the result record says so.
set -euo pipefail
bin=$1 data=$2 out=$3
rm -rf "$out" && mkdir -p "$out/user"
fail() { echo "FAIL: $*" >&2; exit 1; }
frame_of() { grep -m1 -E "^[0-9]+ $1" "$out/trace.txt" | cut -d' ' -f1; }

"$bin" --headless --data-root "$data" --user-dir "$out/user" --seed 5 --frames 14700 \
  --shift russian_town --rule fast_time=true --trace "$out/trace.txt" --dump "$out/dump.json" 2>"$out/stderr.txt"

desk=$(frame_of 'screen name=the_game')
[ -n "$desk" ] || fail "the desk never came up"
[ "$(grep -c ' shift_won ' "$out/trace.txt")" -eq 1 ] || fail "not exactly one shift_won"
grep -q ' shift_won time=6:00$' "$out/trace.txt" || fail "won at another time: $(grep shift_won "$out/trace.txt")"
won=$(frame_of 'shift_won')
span=$((won - desk))
# 360 clock seconds of 40 frames each, each up to one frame longer.
[ "$span" -ge 14400 ] && [ "$span" -le 14760 ] || fail "won $span frames after the desk came up"
! grep -q ' shift_lost ' "$out/trace.txt" || fail "a won shift was also lost"
after=$(awk -v w="$won" '$1 >= w' "$out/trace.txt")
[ "$(grep -c ' fade_in$' <<<"$after")" -eq 1 ] || fail "not exactly one fade to black after the win"
[ "$(grep -c ' faded_in$' <<<"$after")" -eq 1 ] || fail "the fade to black did not complete once"
grep -q '"win_game": true' "$out/dump.json" || fail "result record not a win"
grep -q '"survive_time": "6:00"' "$out/dump.json" || fail "survive_time not 6:00"
echo ok
