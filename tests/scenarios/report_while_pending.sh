#!/bin/bash
# Report asked for while a report is being checked says so at the desk, by the
# report key and by a click on the report button alike; a click elsewhere says
# nothing, and once the report is checked the key opens the report menu again.
set -euo pipefail
bin=$1 data=$2 out=$3
rm -rf "$out" && mkdir -p "$out"
. "$(dirname "$0")/../support/scenario_lib.sh"

cat >"$out/input.txt" <<'LINES'
200 tap r
230 tap 1
300 tap r
350 mouse_move 600 500
351 mouse_down 0
352 mouse_up 0
400 mouse_move 1700 1000
401 mouse_down 0
402 mouse_up 0
700 tap r
LINES
"$bin" --headless --data-root "$data" --user-dir "$out/user" --seed 5 --frames 760 --shift russian_town \
  --input "$out/input.txt" --trace "$out/trace.txt" 2>"$out/stderr.txt"
t="$out/trace.txt"
grep -q '^230 report_sent ' "$t" || fail "the first report was not sent"
result=$(grep -m1 ' report_result ' "$t" | cut -d' ' -f1)
[ -n "$result" ] && [ "$result" -lt 700 ] || fail "the report was not checked before frame 700"
busy=$(grep ' report_busy$' "$t" | cut -d' ' -f1 | tr '\n' ' ')
[ "$busy" = "300 401 " ] || fail "the desk said the report was busy at frames '$busy', not at 300 and 401"
grep -q '^700 popup_opened name=report_menu$' "$t" || fail "the report key did not open the menu once the report was checked"
echo ok
