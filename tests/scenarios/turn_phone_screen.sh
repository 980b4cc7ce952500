#!/usr/bin/env bash
# An upright phone window (390x844) at the desk: the turn-your-phone screen
# covers the picture and the shift stands still from its start; the same phone
# turned (844x390) shows the desk, the shift runs and a finger touches the
# window's pixels. The screenshots are the window's size, letterboxed as the
# window shows them.
set -euo pipefail
bin=$1 data=$2 out=$3
here=$(cd "$(dirname "$0")/.." && pwd)
rm -rf "$out" && mkdir -p "$out"
. "$(dirname "$0")/../support/scenario_lib.sh"

run() {  # run NAME WINDOW
  write_save "$out/$1" rus
  "$bin" --headless --data-root "$data" --user-dir "$out/$1" --seed 5 --frames 400 --shift russian_town \
    --window "$2" --input "$out/input.txt" --trace "$out/$1/trace.txt" --screenshot 400:"$out/$1.png" \
    2>"$out/$1/stderr.txt"
}
# A tap on ">" (283,1027 on the screen) where the turned phone's window shows it.
printf '300 touch_down 0 177 371\n303 touch_up 0 177 371\n' >"$out/input.txt"
run upright 390x844
run turned 844x390

grep -q '^0 window_size w=390 h=844$' "$out/upright/trace.txt" || fail "the upright window's size was not told"
grep -q ' shift_paused by=turn_phone$' "$out/upright/trace.txt" || fail "the upright phone did not hold the shift"
! grep -q ' shift_resumed' "$out/upright/trace.txt" || fail "the shift went on in the upright phone"
! grep -q ' anomaly_activated ' "$out/upright/trace.txt" || fail "an anomaly came while the shift was held"
! grep -q ' shift_paused' "$out/turned/trace.txt" || fail "the turned phone held the shift"
grep -q '^303 camera_switched camera=1$' "$out/turned/trace.txt" || fail "the finger missed > in the turned window"

# Each picture's size and the share of its screen's strip that is near black.
shares=$(python3 -c "
import sys
sys.path.insert(0, '$here/tools')
from png_diff import read_png
for path in sys.argv[1:]:
    w, h, rows = read_png(path)
    # The picture's strip: where a letterboxed 16:9 screen lies in the window.
    ph = round(min(w / 1920, h / 1080) * 1080)
    strip = rows[(h - ph) // 2:(h + ph) // 2]
    step = len(strip[0]) // w
    dark = sum(1 for row in strip for x in range(0, len(row), step) if max(row[x:x + 3]) < 24)
    print(w, h, round(100 * dark / (len(strip) * w)))
" "$out/upright.png" "$out/turned.png")
read -r uw uh udark tw th tdark <<<"$(echo $shares)"
[ "$uw x $uh" = "390 x 844" ] || fail "the upright picture is ${uw}x$uh, not 390x844"
[ "$tw x $th" = "844 x 390" ] || fail "the turned picture is ${tw}x$th, not 844x390"
[ "$udark" -ge 85 ] || fail "the upright picture is not the turn screen ($udark% dark)"
[ "$tdark" -lt 85 ] || fail "the turned picture shows no desk ($tdark% dark)"
echo ok
