#!/usr/bin/env bash
# A friend's code pasted into the shift setup's code field (Ctrl+V, then
# Shift+Insert over it) starts that code's shift: the paste keeps only what a
# code may hold, so the brackets and the full stop copied with it stay out.
set -euo pipefail
bin=$1 data=$2 out=$3
. "$(dirname "$0")/../support/scenario_lib.sh"
rm -rf "$out" && mkdir -p "$out"

"$bin" --headless --data-root "$data" --user-dir "$out/first" --seed 77 --frames 200 --shift russian_town \
  --rule max_anomalies_active=7 --trace "$out/first.txt" 2>/dev/null
code=$(grep -m1 ' shift_start ' "$out/first.txt" | sed 's/.* code=//')
[ -n "$code" ] || fail "no code in the trace"
lower=$(echo "$code" | tr 'A-Z' 'a-z')

run() {  # name, input lines
  write_save "$out/$1"
  printf '%s\n' "$2" >"$out/$1.input"
  "$bin" --headless --data-root "$data" --user-dir "$out/$1" --seed 5 --frames 600 --input "$out/$1.input" \
    --trace "$out/$1.txt" 2>"$out/$1.stderr"
}
# Ctrl+V into the empty field.
run ctrl_v "300 click key:play
360 click key:play
400 clipboard \"[$lower].\"
420 click name:edit
430 key_down ctrl
431 tap v
433 key_up ctrl
440 click key:setup_start"
grep -q " shift_start map=russian_town .* code=$code$" "$out/ctrl_v.txt" || fail "Ctrl+V did not start the code's shift"
grep -q '"max_anomalies_active": 7' "$out/ctrl_v/cgamedata3.cfg" || fail "the pasted code's rules were not kept"

# Shift+Insert over a wrong code typed before: focusing the field selects it, the paste replaces it.
run shift_insert "300 click key:play
360 click key:play
400 clipboard $code
420 click name:edit
421 text 0000-0000
425 click key:setup_start
430 click name:edit
432 key_down shift
433 tap insert
435 key_up shift
440 click key:setup_start"
grep -q " shift_start map=russian_town .* code=$code$" "$out/shift_insert.txt" || fail "Shift+Insert did not start the code's shift"
echo ok
