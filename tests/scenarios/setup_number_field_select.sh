#!/usr/bin/env bash
# A click into a number field of the shift setup selects what it shows, so
# typing replaces it: a 4 typed into a field showing 5 is 4, not 54. Enter
# shows the number in force, selected again: a 9 typed then is 9, not 49.
set -euo pipefail
bin=$1 data=$2 out=$3
rm -rf "$out" && mkdir -p "$out/user"
. "$(dirname "$0")/../support/scenario_lib.sh"

write_save "$out/user" eng
sed -i 's/^language_selected=true$/&\nmap_settings={"anomaly_delay": 5}/' "$out/user/cgamedata3.cfg"
# The last number field of the setup is the anomaly delay, 1 to 120 seconds.
cat >"$out/input.txt" <<'IN'
300 click key:play
360 click key:play
420 click name:LineEdit
430 text 4
431 tap enter
440 text 9
450 click key:setup_start
IN
"$bin" --headless --data-root "$data" --user-dir "$out/user" --seed 1 --frames 600 \
  --input "$out/input.txt" --trace "$out/trace.txt" 2>"$out/stderr.txt"
grep -q ' screen name=loading$' "$out/trace.txt" || fail "Start did not start the shift"
stored() { grep -o "\"$1\": [0-9]*" "$out/user/cgamedata3.cfg"; }
[ "$(stored anomaly_delay)" = '"anomaly_delay": 9' ] || fail "4 over 5, Enter, then 9 stored as $(stored anomaly_delay)"
echo ok
