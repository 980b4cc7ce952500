#!/usr/bin/env bash
# Real key presses in a window under Xvfb with the Russian keyboard layout,
# whose letter keys carry Cyrillic key codes: during a shift the D key shows
# the next camera and the R key opens the report menu, as under a Latin layout.
set -euo pipefail
bin=$1 data=$2 out=$3
rm -rf "$out" && mkdir -p "$out/user"
for tool in xvfb-run xdotool setxkbmap; do
  command -v "$tool" >/dev/null || { echo "$tool missing" >&2; exit 1; }
done

cat >"$out/play.sh" <<'PLAY'
set -euo pipefail
bin=$1 data=$2 out=$3
fail() { echo "FAIL: $*" >&2; [ -z "${game:-}" ] || kill "$game" 2>/dev/null || true; exit 1; }
setxkbmap ru
[ "$(setxkbmap -query | awk '$1 == "layout:" {print $2}')" = ru ] || fail "the Russian layout did not take"

SDL_AUDIODRIVER=dummy "$bin" --data-root "$data" --user-dir "$out/user" --seed 1 --shift russian_town \
  --rule anomaly_chance_to_show=0 --trace "$out/trace.txt" 2>"$out/stderr.txt" &
game=$!
seen() { grep -q "$1" "$out/trace.txt" 2>/dev/null; }
# Presses the key (an X key code: where the key sits) about once a second until the trace shows
# what it does; under the old naming no press ever did anything.
press_until() {
  local keycode=$1 pattern=$2
  for _ in $(seq 30); do
    kill -0 "$game" 2>/dev/null || fail "the game ended: $(cat "$out/stderr.txt")"
    xdotool keydown "$keycode" && sleep 0.1 && xdotool keyup "$keycode"
    for _ in $(seq 10); do seen "$pattern" && return 0; sleep 0.1; done
  done
  fail "key $keycode never gave '$pattern'"
}

window=$(xdotool search --sync --name Watchpost | head -1)
xdotool windowfocus "$window"
for _ in $(seq 1800); do seen ' screen name=the_game$' && break; sleep 0.1; done
seen ' screen name=the_game$' || fail "the shift never came up"
press_until 40 ' camera_switched camera=1$'           # D
press_until 27 ' popup_opened name=report_menu$'      # R
kill -TERM "$game"  # the window hears it as a quit
wait "$game" || true
PLAY

xvfb-run -a -s "-screen 0 1280x720x24 -noreset" bash "$out/play.sh" "$bin" "$data" "$out"
echo ok
