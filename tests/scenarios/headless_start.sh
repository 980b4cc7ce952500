#!/usr/bin/env bash
# The harness: a headless run starts the game, writes the save file, trace and
# dump, and bad command lines fail before the first frame.
set -euo pipefail
bin=$1 data=$2 out=$3
rm -rf "$out" && mkdir -p "$out/user"
fail() { echo "FAIL: $*" >&2; exit 1; }

"$bin" --headless --frames 60 --data-root "$data" --user-dir "$out/user" \
  --trace "$out/trace.txt" --dump "$out/dump.json" --seed 7 2>"$out/stderr.txt"
[ -f "$out/user/cgamedata3.cfg" ] || fail "no save file"
grep -q '^0 save$' "$out/trace.txt" || fail "no save event"
grep -q '^0 language loaded=eng$' "$out/trace.txt" || fail "no language event"
for key in frame screen storage popups fade_state input_disabled language; do
  grep -q "\"$key\"" "$out/dump.json" || fail "dump lacks $key"
done
grep -q '"frame": 60' "$out/dump.json" || fail "dump frame"

# A scripted quit ends the run early.
printf '5 quit\n' > "$out/quit.txt"
"$bin" --headless --data-root "$data" --user-dir "$out/user" --input "$out/quit.txt" \
  --trace "$out/trace2.txt" --dump "$out/dump2.json" 2>/dev/null
grep -q '^5 quit$' "$out/trace2.txt" || fail "no quit event"
grep -q '"frame": 5' "$out/dump2.json" || fail "quit frame"

# Errors before the first frame: exit code 2, a message, and no dump. Each case is words
# for the shell (so an empty argument can be ''); a run that hangs fails by the timeout.
printf '3 wiggle mouse\n' > "$out/bad.txt"
mkfifo "$out/fifo"
cases=(
  "--input $out/bad.txt" "--rule no_such_rule=1" "--rule god_mode=7" "--frames x" "--bogus"
  # input that is not a script file: a folder, an endless device, a FIFO no one writes
  "--input $out" "--input /dev/zero" "--input $out/fifo" "--input ''"
  # a picture that could never be written, or of a frame the run never reaches
  "--screenshot 3:$out/no_such_folder/shot.png" "--screenshot 3:$out" "--screenshot 6:$out/late.png"
  "--screenshot 0:$out/early.png" "--dump $out/no_such_folder/dump.json"
  # folders that are empty or not there
  "--user-dir ''" "--data-root ''" "--data-root $out/no_such_data"
  # window sizes that are no size, or too small or large a side
  "--window 390" "--window 390x" "--window x844" "--window 390X844" "--window 390x844x2" "--window -390x844"
  "--window 199x844" "--window 390x8193" "--window 390.5x844"
)
for case in "${cases[@]}"; do
  eval "args=($case)"
  set +e
  timeout 20 "$bin" --headless --frames 5 --data-root "$data" --user-dir "$out/user" --dump "$out/never.json" \
    "${args[@]}" 2>"$out/error.txt"
  rc=$?
  set -e
  [ "$rc" -eq 2 ] || fail "'$case' gave exit code $rc, not 2"
  grep -q '^watchpost: ' "$out/error.txt" || fail "'$case' gave no message"
  [ ! -f "$out/never.json" ] || fail "'$case' ran frames"
done
echo ok
