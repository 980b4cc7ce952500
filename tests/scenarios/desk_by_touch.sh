#!/usr/bin/env bash
# A shift played by fingers alone, from the main menu's Play on: a tap on ">" switches cameras, a finger that
# slides off a button before lifting does not click it, a swipe to the left
# shows the next camera and one to the right the previous, a vertical swipe and
# a two-finger stroke do nothing, a long press opens the report menu and a tap
# on a category sends the report. Once the finger has lifted no button stays
# pointed (one still down keeps its button pointed), and the shift's replay
# plays the same.
set -euo pipefail
bin=$1 data=$2 out=$3
. "$(dirname "$0")/../support/scenario_lib.sh"
rm -rf "$out" && mkdir -p "$out"

cat >"$out/input.txt" <<'IN'
200 touch_down 0 283 1027
203 touch_up 0 283 1027
240 touch_down 0 283 1027
243 touch_move 0 600 700
246 touch_up 0 600 700
300 touch_down 0 1300 540
304 touch_move 0 1100 545
308 touch_up 0 900 550
360 touch_down 0 700 540
368 touch_up 0 1100 540
420 touch_down 0 960 300
428 touch_up 0 960 800
480 touch_down 0 1200 540
482 touch_down 1 1300 600
486 touch_move 0 700 540
490 touch_up 0 700 540
490 touch_up 1 1300 600
540 touch_down 0 960 540
543 touch_move 0 975 550
600 touch_up 0 975 550
660 touch_down 0 936 444
663 touch_up 0 936 444
760 touch_down 0 115 1027
IN
lifted() { cat "$out/input.txt"; echo '763 touch_up 0 115 1027'; }
lifted >"$out/lifted.txt"
play() {  # play NAME INPUT
  "$bin" --headless --data-root "$data" --user-dir "$out/$1" --seed 1 --frames 800 --shift russian_town \
    --input "$2" --trace "$out/$1.trace" --dump "$out/$1.json" 2>"$out/$1.stderr" || fail "$1 exited $?"
}
play lifted "$out/lifted.txt"
play held "$out/input.txt"
t=$out/lifted.trace

for want in '20[34] camera_switched camera=1' '30[89] touch_gesture swipe_left' '30[89] camera_switched camera=2' \
            '36[89] touch_gesture swipe_right' '36[89] camera_switched camera=1' '569 touch_gesture long_press' \
            '569 popup_opened name=report_menu' '66[34] report_sent category=moved camera=1' \
            '76[34] camera_switched camera=0'; do
  grep -Eq "^$want" "$t" || fail "no '$want' in the trace"
done
[ "$(grep -c ' camera_switched ' "$t")" -eq 5 ] || fail "a stroke that should do nothing switched cameras"
[ "$(grep -c ' touch_gesture ' "$t")" -eq 3 ] || fail "gestures beyond the two swipes and the long press"
pointed() { python3 -c 'import json, sys; print(" ".join(json.load(open(sys.argv[1]))["pointed_buttons"]))' "$out/$1.json"; }
[ -z "$(pointed lifted)" ] || fail "buttons stay pointed after the finger lifted: $(pointed lifted)"
[ "$(pointed held)" = left ] || fail "the finger held on '<' points '$(pointed held)', not 'left'"

# From the main menu into a shift by taps, and a swipe there.
write_save "$out/menus"
cat >"$out/menus.txt" <<'IN'
300 touch_down 0 959 547
302 touch_up 0 959 547
360 touch_down 0 1276 725
362 touch_up 0 1276 725
420 touch_down 0 1296 947
423 touch_up 0 1296 947
700 touch_down 0 1300 540
706 touch_up 0 900 540
IN
"$bin" --headless --data-root "$data" --user-dir "$out/menus" --seed 1 --frames 720 --input "$out/menus.txt" \
  --trace "$out/menus.trace" 2>"$out/menus.stderr" || fail "menus exited $?"
for want in '30[23] popup_opened name=play_menu' '36[23] popup_opened name=map_settings' \
            '4[2-9][0-9] shift_start map=russian_town' '[5-6][0-9][0-9] screen name=the_game' \
            '70[67] camera_switched camera=1'; do
  grep -Eq "^$want" "$out/menus.trace" || fail "tapping through the menus: no '$want' in the trace"
done

# The program ended mid-shift: the replay of what the fingers did ends as the shift did.
"$bin" --headless --data-root "$data" --user-dir "$out/lifted" --replay "$out/lifted/replays/last.replay" \
  --trace "$out/replay.trace" 2>"$out/replay.stderr" || fail "the replay exited $?"
grep -q ' touch_down 0 ' "$out/lifted/replays/last.replay" || fail "the replay holds no finger"
grep -q ' replay_end same=true ' "$out/replay.trace" || fail "the replay went another way: $(grep ' replay_end ' "$out/replay.trace")"
for e in camera_switched touch_gesture report_sent; do
  [ "$(grep -c " $e " "$out/replay.trace")" -eq "$(grep -c " $e " "$t")" ] || fail "the replay's $e differ"
done
echo ok
