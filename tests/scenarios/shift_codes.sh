#!/usr/bin/env bash
# A shift's code, entered by --code or into the shift setup, plays the same
# shift: whatever the program's own seed, the same anomalies come at the same
# ticks as in the shift the code was taken from, with the code's rules. Wrong
# codes say why: --code exits 2 before the first frame, the setup does not
# start. The result screen's code line copies the code.
set -euo pipefail
bin=$1 data=$2 out=$3
here=$(cd "$(dirname "$0")/.." && pwd)
. "$here/support/scenario_lib.sh"
rm -rf "$out" && mkdir -p "$out"
schedule() { python3 "$here/support/shift_trace.py" "$1" | grep ' anomaly_activated ' || true; }

# The shift the code is taken from, and the code as the trace names it.
"$bin" --headless --data-root "$data" --user-dir "$out/first" --seed 77 --frames 6000 --shift russian_town \
  --rule anomaly_chance_to_show=100 --rule max_anomalies_active=7 --trace "$out/first.txt" 2>/dev/null
code=$(grep -m1 ' shift_start ' "$out/first.txt" | sed 's/.* code=//')
[[ "$code" =~ ^[0-9A-HJKMNP-TV-Z]{4}(-[0-9A-HJKMNP-TV-Z]{4}){3}$ ]] || fail "no code in the trace: '$code'"
schedule "$out/first.txt" >"$out/first.schedule"
[ "$(wc -l <"$out/first.schedule")" -ge 3 ] || fail "too few anomalies to compare"

# Two players with other seeds of their own enter the code on the command line.
for seed in 1 999; do
  "$bin" --headless --data-root "$data" --user-dir "$out/code_$seed" --seed "$seed" --frames 6000 \
    --code "$(echo "$code" | tr 'A-Z' 'a-z')" --trace "$out/code_$seed.txt" 2>"$out/code_$seed.stderr" \
    || fail "--code exited $?"
  schedule "$out/code_$seed.txt" | diff "$out/first.schedule" - >&2 || fail "--code with seed $seed plays another shift"
done

# A third types it into the shift setup, whose rules are the defaults.
write_save "$out/setup"
cat >"$out/setup.input" <<IN
300 click key:play
360 click key:play
420 click name:edit
430 text $code
440 click key:setup_start
IN
"$bin" --headless --data-root "$data" --user-dir "$out/setup" --seed 5 --frames 6600 --input "$out/setup.input" \
  --trace "$out/setup.txt" 2>"$out/setup.stderr"
grep -q " shift_start map=russian_town .* code=$code$" "$out/setup.txt" || fail "the setup did not start the code's shift"
schedule "$out/setup.txt" | diff "$out/first.schedule" - >&2 || fail "the code typed into the setup plays another shift"
grep -q '"anomaly_chance_to_show": 100' "$out/setup/cgamedata3.cfg" || fail "the code's rules were not kept as the setup's"
# A shift started from the setup replays alike from the command line.
# The recording ended with the program; the replay goes on a little past it.
"$bin" --headless --data-root "$data" --user-dir "$out/setup_again" --replay "$out/setup/replays/last.replay" \
  --trace "$out/setup_again.txt" 2>/dev/null
python3 "$here/support/shift_trace.py" "$out/setup.txt" >"$out/setup.shift"
# (Through a file: head leaving the pipe early would fail the whole pipeline.)
python3 "$here/support/shift_trace.py" "$out/setup_again.txt" >"$out/setup_again.shift"
head -n "$(wc -l <"$out/setup.shift")" "$out/setup_again.shift" | diff "$out/setup.shift" - >&2 \
  || fail "the setup's shift replays another way"

# Wrong codes on the command line: exit 2, the reason, no frame.
last=${code: -1}
wrong_check=${code:0:18}$([ "$last" = 7 ] && echo 8 || echo 7)
refused() {  # name, expected message, arguments...
  local name=$1 want=$2; shift 2
  set +e
  "$bin" --headless --user-dir "$out/wrong_$name" --trace "$out/wrong_$name.txt" "$@" 2>"$out/wrong_$name.stderr"
  local rc=$?
  set -e
  [ "$rc" -eq 2 ] || fail "$name: exit code $rc, not 2"
  grep -q "$want" "$out/wrong_$name.stderr" || fail "$name: '$(cat "$out/wrong_$name.stderr")' lacks '$want'"
  [ ! -e "$out/wrong_$name.txt" ] || ! grep -q '^[1-9]' "$out/wrong_$name.txt" || fail "$name: a frame ran"
}
refused check "mistyped" --data-root "$data" --code "$wrong_check"
refused short "sixteen" --data-root "$data" --code "${code:0:10}"
refused letter "without U" --data-root "$data" --code "${code:0:18}U"
refused map "not installed" --data-root "$here/maps" --code "$code"
refused both "give one of them" --data-root "$data" --code "$code" --shift russian_town

# A wrong code in the setup: the shift does not start.
write_save "$out/setup_wrong"
sed "s/$code/$wrong_check/" "$out/setup.input" >"$out/setup_wrong.input"
"$bin" --headless --data-root "$data" --user-dir "$out/setup_wrong" --seed 5 --frames 700 \
  --input "$out/setup_wrong.input" --trace "$out/setup_wrong.txt" 2>/dev/null
! grep -q ' shift_start ' "$out/setup_wrong.txt" || fail "a mistyped code started a shift"

# The result screen's code line puts the code on the clipboard.
printf '300 tap m\n500 click name:code\n' >"$out/copy.input"
"$bin" --headless --data-root "$data" --user-dir "$out/copy" --frames 560 --code "$code" --input "$out/copy.input" \
  --trace "$out/copy.txt" 2>/dev/null
grep -q " code_copied code=$code$" "$out/copy.txt" || fail "the result screen did not copy the code"
echo ok
