#!/usr/bin/env bash
# In a real window under Xvfb a won shift's "Shift report" opens the debrief
# once, however often the button is clicked, and its first card shows the
# camera pictures drawn off screen when the anomaly came up (not the flat
# "no picture" box a windowless run shows). A click on the card opens the pair
# large, without the game's cursor over it; Escape closes it (the debrief
# stays), Tab and Enter open it again and a click anywhere on it closes it,
# and the cursor is back.
set -euo pipefail
bin=$1 data=$2 out=$3
. "$(dirname "$0")/../support/scenario_lib.sh"
tools=$(cd "$(dirname "$0")/../tools" && pwd)
rm -rf "$out" && mkdir -p "$out"
command -v xvfb-run >/dev/null || fail "xvfb-run missing"

# Anomalies come up from the start without a flavour; the hidden key wins at 240, and the
# button is clicked again and again from before it can be until after the popup is open.
# The first card's centre, where the pointer stays while its close-up is open.
{
  printf '240 tap m\n'
  for f in $(seq 260 20 560); do printf '%s click key:rs_shift_report\n' "$f"; done
  printf '620 mouse_move 228 850\n621 mouse_down 0\n622 mouse_up 0\n700 tap escape\n'
  printf '760 tap tab\n770 tap enter\n840 mouse_move 1820 500\n841 mouse_down 0\n842 mouse_up 0\n'
} > "$out/input.txt"
xvfb-run -a -s "-screen 0 1280x720x24" "$bin" --data-root "$data" --user-dir "$out/user" --seed 4 \
  --shift russian_town --frames 900 --input "$out/input.txt" --trace "$out/trace.txt" \
  --screenshot 590:"$out/debrief.png" --screenshot 690:"$out/close_up.png" --screenshot 890:"$out/closed.png" \
  2>"$out/stderr" || fail "exited $?"
grep -q ' anomaly_activated ' "$out/trace.txt" || fail "no anomaly came up"
[ "$(grep -c ' popup_opened name=debrief$' "$out/trace.txt")" -eq 1 ] || fail "the debrief did not open exactly once"
# A win by the test key shows its report but is filed nowhere.
[ ! -e "$out/user/shifts" ] || fail "the test key's win was filed"

# The first card's "when it came" picture: a camera's night scene has far more colours than
# a flat box with a caption.
python3 - "$out/debrief.png" "$tools" <<'PY' || fail "the first card shows no camera picture"
import sys
sys.path.insert(0, sys.argv[2])
from png_diff import read_png
width, height, rows = read_png(sys.argv[1])
colours = {rows[y][x * 3:x * 3 + 3] for y in range(782, 858) for x in range(240, 390)}
print(len(colours), "colours")
sys.exit(0 if len(colours) > 300 else 1)
PY
[ "$(grep -c ' popup_opened name=debrief_picture$' "$out/trace.txt")" -eq 2 ] || fail "the close-up did not open on the click and on Enter"
[ "$(grep -c ' popup_closed name=debrief_picture$' "$out/trace.txt")" -eq 2 ] || fail "the close-up did not close on Escape and on a click"
! grep -q ' popup_closed name=debrief$' "$out/trace.txt" || fail "closing the close-up closed the debrief"

# The close-up's "when it came" fills 800x450 of the configured 1920x1080 (533x300 in the
# 1280x720 window); the cursor's pale green cross is neither over it nor at the pointer, and
# is back once it closed.
python3 - "$out" "$tools" <<'PY' || fail "the close-up is too small or shows the cursor"
import sys
sys.path.insert(0, sys.argv[2])
from png_diff import read_png
def pixels(name, x0, y0, x1, y1):
    rows = read_png(sys.argv[1] + "/" + name)[2]
    return [rows[y][x * 3:x * 3 + 3] for y in range(y0, y1) for x in range(x0, x1)]
def cursor(px):
    return sum(1 for r, g, b in px if g > 200 and g - r > 30 and g - b > 30)
big = pixels("close_up.png", 1000, 260, 1760, 680)
ok = len(set(big[::7])) > 1000 and cursor(big) == 0
ok = ok and cursor(pixels("close_up.png", 200, 822, 256, 878)) == 0
ok = ok and cursor(pixels("closed.png", 1792, 472, 1848, 528)) > 20
print(len(set(big[::7])), "colours")
sys.exit(0 if ok else 1)
PY
echo ok
