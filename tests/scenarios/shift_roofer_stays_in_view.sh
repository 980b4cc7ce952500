#!/usr/bin/env bash
# The shipped roofer event of russian_town on a copy of the fixture map rake_event
# with the roofer in place of the rake: once spotted it climbs down and comes to
# the lens, and after that it is back up on the roof, to be seen there for as long
# as it counts among the active anomalies, not gone from the picture.
set -euo pipefail
bin=$1 data=$2 out=$3
. "$(dirname "$0")/../support/scenario_lib.sh"
fixture_root "$out"
m="$out/root/src/maps/roofer_event"
cp -r "$out/root/src/maps/rake_event" "$m"
sed -i 's/^rake_event="rake_event"$/&\nroofer_event="roofer_event"/' "$out/root/src/maps/maps.ini"
rm "$m/anomalies/cam0/z_left.object"
for n in 1 2 3 4 5; do cp "$m/textures/cam0/rake1.png" "$m/textures/cam0/roofer$n.png"; done
cat > "$m/anomalies/cam0/right_rare.object" <<'OBJ'
[init]
type="anomaly"
camera=0

[settings]
states={
	"empty": [],
	"roofer": [["intruder", "appeared"], ["cam0/roofer1"]]
}
OBJ
mkdir -p "$m/scripts"
cp "$data/src/maps/russian_town/scripts/roofer.lua" "$m/scripts/"

"$bin" --headless --data-root "$out/root" --user-dir "$out/user" --seed 1 --frames 4000 \
  --shift roofer_event --rule anomaly_chance_to_show=100 --input "$out/input.txt" \
  --trace "$out/trace.txt" --dump "$out/dump.json" 2>"$out/stderr.txt"
t="$out/trace.txt"
! grep -q ' script_error ' "$t" || fail "the roofer script failed: $(grep script_error "$t")"
spotted=$(grep -m1 ' anomaly_spotted key=cam0/right_rare state=roofer$' "$t" | cut -d' ' -f1)
[ -n "$spotted" ] || fail "the roofer was never spotted"
[ "$spotted" -le 3300 ] || fail "spotted at frame $spotted, too late to see the event's end"
! grep -q ' anomaly_fixed \| shift_lost ' "$t" || fail "the roofer was fixed or the shift lost"
grep -A3 '"key": "cam0/right_rare"' "$out/dump.json" | grep -q '"texture": "cam0/roofer1"' \
  || fail "the active roofer is not to be seen: $(grep -A3 '"key": "cam0/right_rare"' "$out/dump.json")"
echo ok
