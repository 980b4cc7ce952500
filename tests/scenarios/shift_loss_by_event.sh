#!/usr/bin/env bash
# The shipped rake event of russian_town on the fixture map rake_event (the rake
# alone on camera 0): the player looks at camera 1 and back every five seconds;
# the rake comes up unseen, the next switch spots it, and 14 s later the shift
# is lost by the event, god mode or not, and the result record says so. Then the
# rake's fair chances: a wrong report sent from camera 1 while it closes in holds
# it for the 6 s of the check, and with a third camera, a rake spotted by the
# switch to camera 2 starts its 14 s only when camera 0 is shown.
set -euo pipefail
bin=$1 data=$2 out=$3
. "$(dirname "$0")/../support/scenario_lib.sh"
fixture_root "$out"
# The fixture root has no report menu of its own; the game's lets the player report.
cp "$data/src/packed_menus/report_menu.layout" "$out/root/src/packed_menus/"
cp "$data/src/packed/pm_anomaly_report_btn.layout" "$out/root/src/packed/"
mkdir -p "$out/root/src/maps/rake_event/scripts"
cp "$data/src/maps/russian_town/scripts/rake.lua" "$out/root/src/maps/rake_event/scripts/"

# run NAME ROOT INPUT SEED [RULE...]: a headless shift of rake_event; its trace is $out/NAME/trace.txt.
run() {
  local name=$1 root=$2 input=$3 seed=$4 && shift 4
  local dir="$out/$name" && mkdir -p "$dir/user"
  local rules=()
  for r in "$@"; do rules+=(--rule "$r"); done
  "$bin" --headless --data-root "$root" --user-dir "$dir/user" --seed "$seed" --frames 4000 \
    --shift rake_event --rule anomaly_chance_to_show=100 "${rules[@]}" --input "$input" \
    --trace "$dir/trace.txt" --dump "$dir/dump.json" 2>"$dir/stderr.txt"
  ! grep -q ' script_error ' "$dir/trace.txt" || fail "$name: the rake script failed: $(grep script_error "$dir/trace.txt")"
}
spotted_frame() { grep -m1 ' anomaly_spotted key=cam0/z_left state=rake$' "$1" | cut -d' ' -f1; }
lost_frame() {
  [ "$(grep -c ' shift_lost ' "$1")" -eq 1 ] || fail "$1: not exactly one shift_lost"
  grep -m1 ' shift_lost .* cause=event$' "$1" | cut -d' ' -f1
}
# expect_span NAME FROM TO WANT: TO - FROM is WANT frames, give or take one.
expect_span() {
  local span=$(($3 - $2))
  [ "$span" -ge $(($4 - 1)) ] && [ "$span" -le $(($4 + 1)) ] || fail "$1: lost $span frames after, not $4"
}

for god in false true; do
  run "god_$god" "$out/root" "$out/input.txt" 3 "god_mode=$god"
  t="$out/god_$god/trace.txt"
  spotted=$(spotted_frame "$t")
  [ -n "$spotted" ] || fail "god_mode=$god: the rake was never spotted"
  lost=$(lost_frame "$t")
  [ -n "$lost" ] || fail "god_mode=$god: not lost by the event"
  expect_span "god_mode=$god" "$spotted" "$lost" 840
  grep -q '"loss_cause": "event"' "$out/god_$god/dump.json" || fail "god_mode=$god: the result record has no cause"
  grep -q '"loss_event": "rake"' "$out/god_$god/dump.json" || fail "god_mode=$god: the result record names no event"
done

# The same shift up to the spotting; one second later a switch to camera 1 and a report
# of "sound" there (nothing to find): the rake waits out the check.
spotted=$(spotted_frame "$out/god_false/trace.txt")
{ awk -v s="$spotted" '$1 <= s' "$out/input.txt"
  echo "$((spotted + 60)) tap d"; echo "$((spotted + 90)) tap r"; echo "$((spotted + 130)) tap 5"; } > "$out/report_input.txt"
run wrong_report "$out/root" "$out/report_input.txt" 3
t="$out/wrong_report/trace.txt"
grep -q ' report_result category=sound camera=1 found=false$' "$t" || fail "wrong_report: the report was not checked"
expect_span wrong_report "$(spotted_frame "$t")" "$(lost_frame "$t")" 1200

# A third camera: with this seed the rake comes up while camera 1 is shown and the
# switch to camera 2 spots it; its clock starts when camera 0 is shown next.
cp -r "$out/root" "$out/three"
printf '[init]\ntype="static"\ncamera=2\ntexture="cam1/bg"\n' > "$out/three/src/maps/rake_event/anomalies/cam1/cam2_bg.object"
run three_cameras "$out/three" "$out/input.txt" 1
t="$out/three_cameras/trace.txt"
spotted=$(spotted_frame "$t")
[ -n "$spotted" ] || fail "three_cameras: the rake was never spotted"
grep -q "^$spotted camera_switched camera=2$" "$t" || fail "three_cameras: not spotted by the switch to camera 2"
seen=$(awk -v s="$spotted" '$1 >= s && $2 == "camera_switched" && $3 == "camera=0" {print $1; exit}' "$t")
[ -n "$seen" ] || fail "three_cameras: camera 0 was never shown after the spotting"
expect_span three_cameras "$seen" "$(lost_frame "$t")" 840
echo ok
