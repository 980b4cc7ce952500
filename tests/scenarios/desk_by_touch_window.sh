#!/usr/bin/env bash
# In the real 1280x720 window (under Xvfb) a script's fingers touch window
# pixels: a tap on ">" where the window shows it switches cameras, and a swipe
# of 150 window pixels (225 of the configured screen, past the 192 a swipe
# needs) shows the next camera. The replay keeps them in screen pixels and
# plays the same headless.
set -euo pipefail
bin=$1 data=$2 out=$3
. "$(dirname "$0")/../support/scenario_lib.sh"
command -v xvfb-run >/dev/null || fail "xvfb-run missing"
rm -rf "$out" && mkdir -p "$out"

cat >"$out/input.txt" <<'IN'
200 touch_down 0 189 685
203 touch_up 0 189 685
300 touch_down 0 800 360
304 touch_move 0 720 362
308 touch_up 0 650 364
IN
xvfb-run -a -s "-screen 0 1280x720x24" "$bin" --data-root "$data" --user-dir "$out/user" --seed 1 \
  --frames 400 --shift russian_town --input "$out/input.txt" --trace "$out/window.txt" \
  2>"$out/window.stderr" || fail "the window run exited $?"
grep -Eq '^20[34] camera_switched camera=1$' "$out/window.txt" || fail "the tap on '>' in window pixels did not switch"
grep -Eq '^30[89] touch_gesture swipe_left$' "$out/window.txt" || fail "the swipe in window pixels was not seen"
grep -Eq '^30[89] camera_switched camera=2$' "$out/window.txt" || fail "the swipe did not show the next camera"

replay=$out/user/replays/last.replay
grep -q ' touch_up 0 975 546$' "$replay" || fail "the replay does not keep the finger in screen pixels"
"$bin" --headless --data-root "$data" --user-dir "$out/again" --replay "$replay" --trace "$out/headless.txt" \
  2>"$out/headless.stderr" || fail "the headless replay exited $?"
grep -q ' replay_end same=true ' "$out/headless.txt" || fail "the headless replay did not end as recorded"
[ "$(grep -c -E ' (camera_switched|touch_gesture) ' "$out/headless.txt")" -eq \
  "$(grep -c -E ' (camera_switched|touch_gesture) ' "$out/window.txt")" ] || fail "the replay's switches differ"
echo ok
