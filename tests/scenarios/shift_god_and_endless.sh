#!/usr/bin/env bash
# The rules that keep a shift going, on the fixture map shift_desk with the
# fast clock and one active anomaly allowed:
#   god_mode: the budget never drains, the clock still wins at 6:00;
#   endless_mode: the clock runs past 6:00 without a win;
#   both: only the hidden win key "m" ends the shift, at the time it is pressed.
set -euo pipefail
bin=$1 data=$2 out=$3
maps=$(cd "$(dirname "$0")/../maps" && pwd)
rm -rf "$out" && mkdir -p "$out"
fail() { echo "FAIL: $*" >&2; exit 1; }
shift_run() {  # name frames rules...
  local name=$1 frames=$2
  shift 2
  mkdir -p "$out/$name/user"
  "$bin" --headless --data-root "$maps" --user-dir "$out/$name/user" --seed 21 --frames "$frames" \
    --shift shift_desk --rule fast_time=true --rule max_anomalies_active=1 --rule anomaly_chance_to_show=100 \
    "$@" --trace "$out/$name/trace.txt" --dump "$out/$name/dump.json" 2>"$out/$name/stderr.txt"
}

# god_mode, just before the clock would win: an anomaly has stood for minutes, the budget is full.
shift_run god_running 14000 --rule god_mode=true
grep -q ' anomaly_activated ' "$out/god_running/trace.txt" || fail "god_mode: no anomaly came up"
grep -q '"LIFE_TIME": 14400,' "$out/god_running/dump.json" || fail "god_mode: the budget changed"
shift_run god 14800 --rule god_mode=true
! grep -q ' shift_lost ' "$out/god/trace.txt" || fail "god_mode: the shift was lost"
grep -q ' shift_won time=6:00$' "$out/god/trace.txt" || fail "god_mode: the clock did not win"

# endless_mode (with god_mode, or the budget would end it first): well past six minutes, no win.
shift_run endless 16500 --rule god_mode=true --rule endless_mode=true
! grep -q ' shift_won ' "$out/endless/trace.txt" || fail "endless_mode: the clock won"
grep -q '"clock": "6:[1-5][0-9]"' "$out/endless/dump.json" || fail "endless_mode: clock $(grep '"clock"' "$out/endless/dump.json")"
grep -q '"screen": "the_game"' "$out/endless/dump.json" || fail "endless_mode: the desk is gone"

# Both on: the key "m" wins at once, with the time at that moment.
printf '15500 tap m\n' > "$out/m.txt"
shift_run win_key 15700 --rule god_mode=true --rule endless_mode=true --input "$out/m.txt"
[ "$(grep -c ' shift_won ' "$out/win_key/trace.txt")" -eq 1 ] || fail "the win key did not win once"
grep -q '^15500 shift_won time=6:[0-5][0-9]$' "$out/win_key/trace.txt" || fail "win key: $(grep shift_won "$out/win_key/trace.txt")"
grep -q '"win_game": true' "$out/win_key/dump.json" || fail "win key: result record not a win"
echo ok
