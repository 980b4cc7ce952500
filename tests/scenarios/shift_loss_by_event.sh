#!/usr/bin/env bash
# The shipped rake event of russian_town on the fixture map rake_event (the rake
# alone on camera 0): the player looks at camera 1 and back every five seconds;
# the rake comes up unseen, the next switch spots it, and 14 s later the shift
# is lost by the event, god mode or not.
set -euo pipefail
bin=$1 data=$2 out=$3
maps=$(cd "$(dirname "$0")/../maps" && pwd)
rm -rf "$out" && mkdir -p "$out"
fail() { echo "FAIL: $*" >&2; exit 1; }
cp -r "$maps" "$out/root"
mkdir -p "$out/root/src/maps/rake_event/scripts"
cp "$data/src/maps/russian_town/scripts/rake.lua" "$out/root/src/maps/rake_event/scripts/"
for f in $(seq 200 300 3800); do echo "$f tap d"; done > "$out/input.txt"

for god in false true; do
  run="$out/god_$god" && mkdir -p "$run/user"
  "$bin" --headless --data-root "$out/root" --user-dir "$run/user" --seed 3 --frames 4000 \
    --shift rake_event --rule anomaly_chance_to_show=100 --rule god_mode=$god --input "$out/input.txt" \
    --trace "$run/trace.txt" --dump "$run/dump.json" 2>"$run/stderr.txt"
  t="$run/trace.txt"
  ! grep -q ' script_error ' "$t" || fail "the rake script failed: $(grep script_error "$t")"
  spotted=$(grep -m1 ' anomaly_spotted key=cam0/z_left state=rake$' "$t" | cut -d' ' -f1)
  [ -n "$spotted" ] || fail "god_mode=$god: the rake was never spotted"
  [ "$(grep -c ' shift_lost ' "$t")" -eq 1 ] || fail "god_mode=$god: not exactly one shift_lost"
  lost=$(grep -m1 ' shift_lost .* cause=event$' "$t" | cut -d' ' -f1)
  [ -n "$lost" ] || fail "god_mode=$god: not lost by the event"
  span=$((lost - spotted))
  [ "$span" -ge 839 ] && [ "$span" -le 841 ] || fail "god_mode=$god: lost $span frames after the spotting, not 840"
done
echo ok
