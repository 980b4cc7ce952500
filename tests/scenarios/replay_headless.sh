#!/usr/bin/env bash
# A shift played headless with random input on each map is written to
# replays/last.replay; played again with --replay it makes the same trace, event
# by event, and ends the same way, also after the keys were rebound; watching it
# files no shift and enters no record. A broken
# replay is refused before the first frame with exit code 2, naming its line.
set -euo pipefail
bin=$1 data=$2 out=$3
here=$(cd "$(dirname "$0")/.." && pwd)
. "$here/support/scenario_lib.sh"
rm -rf "$out" && mkdir -p "$out"

# Random keys, pointer moves and clicks every few ticks (never the hidden win key, nor Esc
# or the Menu button at the top, which pause), and one pause of two seconds.
random_input() {
  python3 - "$1" <<'PY'
import random, sys
rng = random.Random(int(sys.argv[1]))
keys = ["a", "d", "left", "right", "r", "space"] + [str(i) for i in range(1, 8)]
frame = 150
while frame < 15000:
    frame += rng.randint(5, 90)
    kind = rng.random()
    if kind < 0.6:
        print(f"{frame} tap {rng.choice(keys)}")
    elif kind < 0.8:
        print(f"{frame} mouse_move {rng.uniform(0, 1920):.2f} {rng.uniform(160, 1080):.2f}")
    elif kind < 0.9:
        print(f"{frame} mouse_down 0\n{frame + 2} mouse_up 0")
    else:
        print(f"{frame} click key:report")
print("3000 tap escape\n3120 tap escape")
PY
}

for map in russian_town cottage_in_hills; do
  o=$out/$map && mkdir -p "$o/user" "$o/again"
  random_input 17 >"$o/input.txt"
  "$bin" --headless --data-root "$data" --user-dir "$o/user" --seed 23 --frames 15500 --shift "$map" \
    --rule fast_time=true --rule anomaly_chance_to_show=100 --rule fast_pending_time=true \
    --input "$o/input.txt" --trace "$o/played.txt" 2>"$o/played.stderr" || fail "$map: the shift exited $?"
  replay=$o/user/replays/last.replay
  [ -s "$replay" ] || fail "$map: no replay was written"
  grep -q "^map $map$" "$replay" || fail "$map: the replay names another map"
  "$bin" --headless --data-root "$data" --user-dir "$o/again" --replay "$replay" --trace "$o/replayed.txt" \
    2>"$o/replayed.stderr" || fail "$map: the replay exited $?"
  python3 "$here/support/shift_trace.py" "$o/played.txt" >"$o/played.shift"
  python3 "$here/support/shift_trace.py" "$o/replayed.txt" >"$o/replayed.shift"
  # The shift is worth comparing: anomalies came, reports went out, it ended.
  [ "$(grep -c ' anomaly_activated ' "$o/played.shift")" -ge 3 ] || fail "$map: too few anomalies to compare"
  grep -q ' report_result ' "$o/played.shift" || fail "$map: no report was resolved"
  grep -q ' result ' "$o/played.shift" || fail "$map: the shift did not end"
  diff "$o/played.shift" "$o/replayed.shift" >&2 || fail "$map: the replay went another way"
  grep -q ' replay_end same=true ' "$o/replayed.txt" || fail "$map: the replay did not end as recorded"
  [ ! -e "$o/again/replays/last.replay" ] || fail "$map: watching a replay recorded it again"
  [ -n "$(ls "$o/user/shifts" 2>/dev/null)" ] || fail "$map: the played shift was not filed"
  [ ! -e "$o/again/shifts" ] || fail "$map: watching a replay filed the shift again"
done

# The player swapped the camera keys and moved a report key since: the replay presses the
# keys the actions have now, and goes the same way.
o=$out/russian_town && mkdir -p "$o/rebound"
sed -e 's/"cam_left": \["a"/"cam_left": ["d"/' -e 's/"cam_right": \["d"/"cam_right": ["a"/' \
  -e 's/"report_moved": \["3"\]/"report_moved": ["kp_3"]/' "$o/user/cgamedata3.cfg" >"$o/rebound/cgamedata3.cfg"
grep -q '"cam_right": \["a"' "$o/rebound/cgamedata3.cfg" || fail "the keys were not rebound"
"$bin" --headless --data-root "$data" --user-dir "$o/rebound" --replay "$o/user/replays/last.replay" \
  --trace "$o/rebound.txt" 2>"$o/rebound.stderr" || fail "the replay after rebinding exited $?"
python3 "$here/support/shift_trace.py" "$o/rebound.txt" | diff "$o/played.shift" - >&2 \
  || fail "the replay after rebinding went another way"

# Broken replays: refused before the first frame, with the file's line and the reason.
good=$out/russian_town/user/replays/last.replay
check_refused() {  # name, expected part of the message; the file is $out/bad/NAME.replay
  local f=$out/bad/$1.replay
  set +e
  "$bin" --headless --data-root "$data" --user-dir "$out/bad/user" --replay "$f" --trace "$out/bad/$1.trace" \
    2>"$out/bad/$1.stderr"
  local code=$?
  set -e
  [ "$code" -eq 2 ] || fail "$1: exit code $code, not 2"
  grep -q "$2" "$out/bad/$1.stderr" || fail "$1: the message lacks '$2': $(cat "$out/bad/$1.stderr")"
  ! grep -q '^[1-9]' "$out/bad/$1.trace" || fail "$1: a frame ran"
}
mkdir -p "$out/bad/user"
head -c 3000 /dev/urandom >"$out/bad/noise.replay"
check_refused noise "noise.replay:[0-9]*: "
sed 's/^seed .*/seed lots/' "$good" >"$out/bad/seed.replay"
check_refused seed "seed.replay:4: the seed"
sed 's/^\([0-9]*\) key_down .*/\1 key_down nosuchkey/' "$good" >"$out/bad/key.replay"
check_refused key "key.replay:[0-9]*: unknown key name"
# A shift recorded before each anomaly had dice of its own would play another night.
sed 's/^replay 2$/replay 1/' "$good" >"$out/bad/old.replay"
check_refused old "old.replay:2: a replay of version 1, recorded by an earlier game whose anomalies came by other dice"
head -n 8 "$good" >"$out/bad/cut.replay"
check_refused cut "cut.replay:8: the replay has no \"ticks\" line"
check_refused missing "missing.replay cannot be read\|missing.replay .*not"
echo ok
