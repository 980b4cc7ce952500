#!/usr/bin/env bash
# The whole way from the main menu to a shift without the mouse: the arrows,
# Tab and Enter open Controls, a pad button is bound there and stored in the
# save, the play menu and the shift setup are crossed with keys and the pad,
# and at the desk the newly bound pad button switches the camera.
set -euo pipefail
bin=$1 data=$2 out=$3
. "$(dirname "$0")/../support/scenario_lib.sh"
rm -rf "$out" && mkdir -p "$out"

write_save "$out/user"
cat >"$out/input.txt" <<'IN'
# The first press shows the focus on Play; the second moves it to Options.
300 tap down
310 tap down
320 tap enter
# Controls is the first button of Options; a popup opened from the keys shows its focus at once.
360 tap enter
# From the first row's key to its pad button, which then waits for the pad.
400 tap right
410 tap enter
420 pad_tap y
440 tap escape
480 tap escape
# Back on the menu the focus is where it was left: Options. Up to Play.
520 tap up
530 tap enter
570 tap tab
580 tap enter
600 tap right
610 tap enter
# Y goes back round to the setup's last button, Start the shift.
650 pad_tap y
660 pad_tap a
1000 pad_tap y
IN
"$bin" --headless --data-root "$data" --user-dir "$out/user" --seed 1 --frames 1040 \
  --input "$out/input.txt" --trace "$out/trace.txt" 2>"$out/stderr.txt" || fail "exited $?"

for want in '320 popup_opened name=options' '360 popup_opened name=keybindings' \
            '530 popup_opened name=play_menu' '610 popup_opened name=map_settings' \
            'map_loaded map=cottage_in_hills' '1000 camera_switched camera=5'; do
  grep -q "$want" "$out/trace.txt" || fail "no '$want' in the trace"
done
grep -q '^410 input_gate closed=true$' "$out/trace.txt" || fail "the pad button did not wait"
# The pad button is added to the action's in the save, the keys beside them as they were.
tr -d ' \n' <"$out/user/cgamedata3.cfg" | grep -q '"cam_left":\["dpleft","leftshoulder","y"\]' || fail "the pad binding was not stored"
tr -d ' \n' <"$out/user/cgamedata3.cfg" | grep -q '"cam_left":\["a","left"\]' || fail "the keys changed"
echo ok
