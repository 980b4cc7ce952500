#!/usr/bin/env bash
# A shift that stands still for 60 s — paused with Esc, or by the window losing
# its focus — goes on exactly as one never paused, later by the pause: the same
# anomalies, malfunctions, map-script events, reports and the clock's win, each
# that many frames later. Input after the pause comes that many frames later too.
set -euo pipefail
bin=$1 data=$2 out=$3
rm -rf "$out" && mkdir -p "$out"
. "$(dirname "$0")/../support/scenario_lib.sh"

pause_at=1500
frames=15000
# The player's input: before the pause as written, after it moved on by $1 frames.
player_input() {
  local shift=$1
  printf '%s\n' "400 tap d" "700 tap r" "730 tap 2" "1100 tap d" "1300 tap a"
  for f in 2000 2600 3400 5200 8000 9000 11000; do printf '%d tap d\n' $((f + shift)); done
  printf '%d tap r\n%d tap 5\n' $((4000 + shift)) $((4030 + shift))
}
run() {  # run NAME INPUTFILE FRAMES
  mkdir -p "$out/$1"
  "$bin" --headless --data-root "$data" --user-dir "$out/$1/user" --seed 5 --frames "$3" \
    --shift russian_town --rule fast_time=true --input "$2" --trace "$out/$1/trace.txt" 2>"$out/$1/stderr.txt"
}
frame_of() { grep -m1 -E "^[0-9]+ $2" "$out/$1/trace.txt" | cut -d' ' -f1; }
# The trace without the pause's own lines, frames after the pause moved back by its length.
shifted_back() {  # shifted_back NAME PAUSED_FRAME LENGTH
  grep -v -E ' (shift_paused|shift_resumed|window_focus)( |$)| popup_(opened|closed) name=pause$' "$out/$1/trace.txt" |
    awk -v p="$2" -v d="$3" '{ if ($1 > p) $1 -= d; print }'
}

player_input 0 | sort -n >"$out/still.txt"
run never "$out/still.txt" $frames
grep -q ' shift_won time=6:00$' "$out/never/trace.txt" || fail "the unpaused shift was not won by the clock"
for e in anomaly_activated report_result; do
  grep -q " $e " "$out/never/trace.txt" || fail "nothing to compare: no $e in the unpaused shift"
done

check_pause() {  # check_pause NAME PAUSE_LINES...
  local name=$1; shift
  printf '%s\n' "$@" | sort -n >"$out/$name.probe.txt"
  run "$name.probe" "$out/$name.probe.txt" $((frames + 4000))
  local paused resumed
  paused=$(frame_of "$name.probe" 'shift_paused')
  resumed=$(frame_of "$name.probe" 'shift_resumed')
  [ "$paused" = "$pause_at" ] || fail "$name: the shift paused at frame '$paused', not $pause_at"
  [ -n "$resumed" ] && [ $((resumed - paused)) -ge 3600 ] || fail "$name: no 60 s pause ($paused..$resumed)"
  { player_input $((resumed - paused)); printf '%s\n' "$@"; } | sort -n >"$out/$name.txt"
  run "$name" "$out/$name.txt" $((frames + resumed - paused))
  shifted_back "$name" "$paused" $((resumed - paused)) >"$out/$name.shifted.txt"
  diff "$out/never/trace.txt" "$out/$name.shifted.txt" >"$out/$name.diff" ||
    fail "$name: the paused shift went otherwise (see $out/$name.diff)"
}
check_pause esc "$pause_at tap escape" "$((pause_at + 3600)) tap escape"
# The focus comes back long before the player goes on: the shift waits for the player.
check_pause focus "$pause_at focus_out" "$((pause_at + 200)) focus_in" "$((pause_at + 3600)) click key:pause_resume"
echo ok
