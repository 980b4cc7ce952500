#!/usr/bin/env bash
# Typing into a number field of the shift setup closes the input gate; a click
# on Start then both confirms the field (the number held to its range) and
# starts the shift, instead of leaving the setup frozen.
set -euo pipefail
bin=$1 data=$2 out=$3
rm -rf "$out" && mkdir -p "$out/user"
. "$(dirname "$0")/../support/scenario_lib.sh"

write_save "$out/user"
# The last number field of the setup is the anomaly delay, 1 to 120 seconds.
cat >"$out/input.txt" <<'IN'
300 click key:play
360 click key:play
420 click name:LineEdit
430 text 999
440 click key:setup_start
IN
"$bin" --headless --data-root "$data" --user-dir "$out/user" --seed 1 --frames 600 \
  --input "$out/input.txt" --trace "$out/trace.txt" 2>"$out/stderr.txt"

grep -q ' popup_opened name=map_settings$' "$out/trace.txt" || fail "the shift setup never opened"
grep -q '^420 input_gate closed=true$' "$out/trace.txt" || fail "typing did not close the gate"
grep -q ' screen name=loading$' "$out/trace.txt" || fail "Start did not start the shift"
grep -q '"anomaly_delay": 120' "$out/user/cgamedata3.cfg" || fail "the typed 999 was not stored as 120"
echo ok
