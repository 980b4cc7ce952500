#!/usr/bin/env bash
# Every camera of every shipped map in its start state, as a screenshot.
#
#   screenshots_cameras.sh BIN DATA OUT            (the CTest scenario)
#       a quick headless run per map: each camera's picture is written at
#       1920x1080, is not one flat colour, and differs clearly from the
#       picture of the camera before it.
#   screenshots_cameras.sh BIN DATA OUT --docs     (regenerates docs/screenshots)
#       windowed runs under Xvfb, shrunk to 960x540 as OUT/<map>_cam<N>.png:
#       tests/scenarios/screenshots_cameras.sh build/checks/watchpost data docs/screenshots --docs
#
# No anomaly may show: in a "releasef" build every anomaly's first cooldown is
# at least anomaly_delay (120 s), which also holds back the first malfunction,
# and the trace must name no activation. `tap d` shows the next camera; each
# picture is taken well after the static flash of its switch has faded.
set -euo pipefail
bin=$1 data=$2 out=$3 mode=${4:-}
tools=$(dirname "$bin")
fail() { echo "FAIL: $*" >&2; exit 1; }
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

if [ "$mode" = "--docs" ]; then
  # Real time passes per window frame, so the gaps are wider than headless ones.
  first=600 gap=150
  run() { SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1920x1080x24" "$bin" "$@"; }
else
  first=240 gap=60
  run() { "$bin" --headless "$@"; }
fi

maps=$(awk '/^\[/{s=$0} s=="[including]" && /=/{sub(/=.*/, ""); print}' "$data/src/maps/maps.ini")
[ -n "$maps" ] || fail "no maps listed in $data/src/maps/maps.ini"
for map in $maps; do
  folder=$(awk -v id="$map" -F= '/^\[/{s=$0} s=="[including]" && $1==id {gsub(/"/, "", $2); print $2}' \
    "$data/src/maps/maps.ini")
  cameras=$(( $(grep -rhoE '^camera=[0-9]+' "$data/src/maps/$folder/anomalies" | cut -d= -f2 | sort -n | tail -1) + 1 ))
  script="$work/$map.input" shots=() last=0
  echo "1 mouse_move 960 1040" > "$script"
  for ((cam = 0; cam < cameras; cam++)); do
    frame=$((first + cam * gap))
    [ "$cam" -gt 0 ] && echo "$((frame - gap + 10)) tap d" >> "$script"
    shots+=(--screenshot "$frame:$work/${map}_cam$cam.png")
    last=$frame
  done
  run --data-root "$data" --user-dir "$work/user" --seed 3 --tags releasef --rule anomaly_delay=120 \
    --shift "$map" --input "$script" --frames "$last" --trace "$work/$map.trace" "${shots[@]}" \
    >"$work/$map.log" 2>&1 || { cat "$work/$map.log" >&2; fail "$map: the run failed"; }
  ! grep -qE ' (anomaly|malfunction)_activated' "$work/$map.trace" || fail "$map: something activated before the last picture"
  switched=$(sed -n 's/.* camera_switched camera=//p' "$work/$map.trace" | tr '\n' ' ')
  [ "$switched" = "$(seq -s ' ' 0 $((cameras - 1))) " ] || fail "$map: cameras shown in turn: $switched"
  for ((cam = 0; cam < cameras; cam++)); do
    png="$work/${map}_cam$cam.png"
    [ -s "$png" ] || fail "$map camera $cam: no picture"
    previous=$png
    [ "$cam" -gt 0 ] && previous="$work/${map}_cam$((cam - 1)).png"
    read -r _ w h mean spread diff < <("$tools/watchpost-png-stats" "$png" "$previous")
    [ "$w" = 1920 ] && [ "$h" = 1080 ] || fail "$map camera $cam: ${w}x$h, not 1920x1080"
    awk -v m="$mean" -v s="$spread" 'BEGIN{exit !(m > 8 && m < 240 && s > 10)}' \
      || fail "$map camera $cam: a flat picture (mean $mean, spread $spread)"
    [ "$cam" -eq 0 ] || awk -v d="$diff" 'BEGIN{exit !(d > 8)}' \
      || fail "$map camera $cam: hardly differs from camera $((cam - 1)) (mean difference $diff)"
    if [ "$mode" = "--docs" ]; then
      "$tools/watchpost-shrink-png" "$png" "$out/${map}_cam$cam.png" 960 540
    else
      cp "$png" "$out/"
    fi
  done
done
echo ok
