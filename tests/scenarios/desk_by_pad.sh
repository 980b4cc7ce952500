#!/usr/bin/env bash
# A shift played with the pad: A opens the report menu with the focus on the
# first category, the D-pad moves it, A sends the report (held on, it does
# not open the menu again), the shoulders and the D-pad switch cameras, B
# closes the menu and Start pauses the shift and resumes it.
set -euo pipefail
bin=$1 data=$2 out=$3
. "$(dirname "$0")/../support/scenario_lib.sh"
rm -rf "$out" && mkdir -p "$out"

cat >"$out/input.txt" <<'IN'
240 pad_tap a
290 pad_tap dpdown
300 pad_tap dpdown
320 pad_down a
400 pad_up a
700 pad_tap rightshoulder
720 pad_tap dpleft
740 pad_tap leftshoulder
800 pad_tap a
840 pad_tap b
900 pad_tap start
960 pad_tap start
IN
"$bin" --headless --data-root "$data" --user-dir "$out/user" --seed 1 --frames 1000 --shift russian_town \
  --input "$out/input.txt" --trace "$out/trace.txt" 2>"$out/stderr.txt" || fail "exited $?"

grep -q '^240 popup_opened name=report_menu$' "$out/trace.txt" || fail "A did not open the report menu"
grep -q '^320 report_sent category=moved camera=0$' "$out/trace.txt" || fail "the third category was not sent"
[ "$(grep -c ' popup_opened name=report_menu$' "$out/trace.txt")" -eq 2 ] || fail "the held A opened the menu again"
for want in '700 camera_switched camera=1' '720 camera_switched camera=0' '740 camera_switched camera=5' \
            '800 popup_opened name=report_menu'; do
  grep -q "^$want" "$out/trace.txt" || fail "no '$want' in the trace"
done
# B closes it as Escape does: the closing ends a quarter of a second later.
grep -Eq '^8[4-6][0-9] popup_closed name=report_menu$' "$out/trace.txt" || fail "B did not close the report menu"
[ "$(grep -c ' report_sent ' "$out/trace.txt")" -eq 1 ] || fail "more than the one report was sent"
grep -q '^900 popup_opened name=pause$' "$out/trace.txt" || fail "Start did not pause"
grep -Eq '^9[6-9][0-9] popup_closed name=pause$' "$out/trace.txt" || fail "Start did not resume"
echo ok
