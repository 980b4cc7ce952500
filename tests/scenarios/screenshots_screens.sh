#!/usr/bin/env bash
# The real window under Xvfb shows the report menu and both result screens;
# the pictures are written, non-trivial, and the trace shows how they came.
# With WATCHPOST_SCREENSHOTS=DIR the pictures are also kept in DIR.
set -euo pipefail
bin=$1 data=$2 out=$3
here=$(cd "$(dirname "$0")/.." && pwd)
rm -rf "$out" && mkdir -p "$out"
fail() { echo "FAIL: $*" >&2; exit 1; }
command -v xvfb-run >/dev/null || fail "xvfb-run missing"
run() {  # name, data root, extra args...
  local name=$1 root=$2; shift 2
  rm -rf "$out/user_$name"
  xvfb-run -a -s "-screen 0 1280x720x24" "$bin" --data-root "$root" --user-dir "$out/user_$name" \
    --seed 4 --trace "$out/$name.trace" "$@" 2>"$out/$name.stderr" || fail "$name exited $?"
}
tools=$(dirname "$bin")
big() {  # the whole screen, not one flat colour
  local w h spread
  read -r _ w h _ spread < <("$tools/watchpost-png-stats" "$1") || fail "$1 is missing or unreadable"
  [ "$w" = 1920 ] && [ "$h" = 1080 ] && awk -v s="$spread" 'BEGIN{exit !(s > 10)}' || fail "$1 is blank"
}

# The report menu over camera 0, and a shift won with the hidden key.
printf '240 tap r\n' > "$out/report.input"
run report "$data" --shift russian_town --frames 300 --input "$out/report.input" --screenshot 290:"$out/report_menu.png"
grep -q 'popup_opened name=report_menu' "$out/report.trace" || fail "no report menu"
big "$out/report_menu.png"

printf '240 tap m\n' > "$out/win.input"
run win "$data" --shift russian_town --frames 700 --input "$out/win.input" --screenshot 690:"$out/result_win.png"
grep -q 'screen name=win_or_lose' "$out/win.trace" || fail "no result screen after the win"
big "$out/result_win.png"

# A fixture map whose script ends the shift: the lost result.
root="$out/lost_data"
mkdir -p "$root/src/maps/lost_shift/textures/cam0"
for part in project.ini engine src/config src/fonts src/sounds src/packed src/packed_menus src/scenes; do
  mkdir -p "$root/$(dirname "$part")"
  cp -r "$data/$part" "$root/$part"
done
cp -r "$here/fixtures/lost_shift/anomalies" "$here/fixtures/lost_shift/scripts" "$root/src/maps/lost_shift/"
cp "$data/src/maps/russian_town/textures/cam0/bg.png" "$root/src/maps/lost_shift/textures/cam0/"
printf '[including]\nlost_shift="lost_shift"\n\n[names]\nlost_shift="map_russian_town"\n' > "$root/src/maps/maps.ini"
run lost "$root" --shift lost_shift --frames 900 --screenshot 880:"$out/result_lost.png"
grep -q 'shift_lost time=0:01 cause=event' "$out/lost.trace" || fail "the script did not end the shift"
big "$out/result_lost.png"

if [ -n "${WATCHPOST_SCREENSHOTS:-}" ]; then
  cp "$out/report_menu.png" "$out/result_win.png" "$out/result_lost.png" "$WATCHPOST_SCREENSHOTS/"
fi
echo ok
