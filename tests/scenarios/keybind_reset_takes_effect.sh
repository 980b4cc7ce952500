#!/usr/bin/env bash
# Escape bound to "Object changed" in Controls, then Reset all: the running
# game takes the defaults at once, so Escape in the report menu at the desk
# closes the menu instead of sending a report.
set -euo pipefail
bin=$1 data=$2 out=$3
rm -rf "$out" && mkdir -p "$out/user"
. "$(dirname "$0")/../support/scenario_lib.sh"

write_save "$out/user"
# 1296,847: the key button of the eighth row, "Object changed".
cat >"$out/input.txt" <<'IN'
300 click key:options
340 click key:opt_keybindings
400 mouse_move 1296 847
401 mouse_down 0
402 mouse_up 0
420 tap escape
440 click key:kb_reset
460 click key:close
480 click key:close
520 click key:play
560 click key:play
600 click key:setup_start
900 click key:report
960 tap escape
IN
"$bin" --headless --data-root "$data" --user-dir "$out/user" --seed 1 --frames 1000 \
  --input "$out/input.txt" --trace "$out/trace.txt" 2>"$out/stderr.txt"

grep -q '^426 input_gate closed=false$' "$out/trace.txt" || fail "Escape was not captured by the row"
grep -q ' popup_opened name=report_menu$' "$out/trace.txt" || fail "the report menu never opened"
! grep -q ' report_sent ' "$out/trace.txt" || fail "Escape sent a report: $(grep ' report_sent ' "$out/trace.txt")"
grep -q ' popup_closed name=report_menu$' "$out/trace.txt" || fail "Escape did not close the report menu"
echo ok
