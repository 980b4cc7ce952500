#!/usr/bin/env bash
# In a real window under Xvfb a won shift's "Shift report" opens the debrief
# once, however often the button is clicked, and its first card shows the
# camera pictures drawn off screen when the anomaly came up (not the flat
# "no picture" box a windowless run shows).
set -euo pipefail
bin=$1 data=$2 out=$3
. "$(dirname "$0")/../support/scenario_lib.sh"
tools=$(cd "$(dirname "$0")/../tools" && pwd)
rm -rf "$out" && mkdir -p "$out"
command -v xvfb-run >/dev/null || fail "xvfb-run missing"

# Anomalies come up from the start without a flavour; the hidden key wins at 240, and the
# button is clicked again and again from before it can be until after the popup is open.
{
  printf '240 tap m\n'
  for f in $(seq 260 20 560); do printf '%s click key:rs_shift_report\n' "$f"; done
} > "$out/input.txt"
xvfb-run -a -s "-screen 0 1280x720x24" "$bin" --data-root "$data" --user-dir "$out/user" --seed 4 \
  --shift russian_town --frames 600 --input "$out/input.txt" --trace "$out/trace.txt" \
  --screenshot 590:"$out/debrief.png" 2>"$out/stderr" || fail "exited $?"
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
echo ok
