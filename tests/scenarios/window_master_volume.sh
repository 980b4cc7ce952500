#!/usr/bin/env bash
# In the real window the first focus event comes at frame 1 and every alt-tab
# brings another: each unmute must bring back the player's stored master
# volume, so the menu music plays at -13.86 dB, not at 0 dB.
set -euo pipefail
bin=$1 data=$2 out=$3
rm -rf "$out" && mkdir -p "$out"
. "$(dirname "$0")/../support/scenario_lib.sh"
command -v xvfb-run >/dev/null || fail "xvfb-run missing"

music_gain() { grep -A4 'menu_music.ogg' "$1" | sed -n 's/.*"gain_db": \(.*\)$/\1/p'; }
run() {  # name, frames, input script text
  write_save "$out/$1" eng $'[volume]\nMaster=-13.86\n\n'
  printf '%b' "$3" >"$out/$1/input.txt"
  SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1280x720x24" "$bin" --data-root "$data" \
    --user-dir "$out/$1" --seed 1 --frames "$2" --input "$out/$1/input.txt" \
    --trace "$out/$1/trace.txt" --dump "$out/$1/dump.json" 2>"$out/$1/stderr.txt"
  grep -q ' screen name=menu$' "$out/$1/trace.txt" || fail "$1: the main menu never came up"
  grep -q ' window_focus in$' "$out/$1/trace.txt" || fail "$1: no focus event from the window"
}

run start 200 ''
[ "$(music_gain "$out/start/dump.json")" = "-13.86" ] || fail "after the first focus: $(music_gain "$out/start/dump.json") dB"
run refocus 230 '200 focus_out\n210 focus_in\n'
[ "$(music_gain "$out/refocus/dump.json")" = "-13.86" ] || fail "after an alt-tab: $(music_gain "$out/refocus/dump.json") dB"
echo ok
