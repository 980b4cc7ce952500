#!/usr/bin/env bash
# The real window under Xvfb as the desktop sees it: its class is the desktop entry's
# StartupWMClass, its icon the data's, the compositor is bypassed only in full screen
# (F11), and a gamecontrollerdb.txt in the user folder is read for pads SDL does not know;
# a broken one is logged and the game goes on. Its close button during a shift asks
# first, and a second press ends the game.
set -euo pipefail
bin=$1 data=$2 out=$3
. "$(dirname "$0")/../support/scenario_lib.sh"
rm -rf "$out" && mkdir -p "$out"
command -v xvfb-run >/dev/null || fail "xvfb-run missing"
entry=$(dirname "$bin")/org.watchpost.Watchpost.desktop
wm_class=$(sed -n 's/^StartupWMClass=//p' "$entry")
[ -n "$wm_class" ] || fail "the desktop entry $entry has no StartupWMClass"

cat >"$out/look.sh" <<'LOOK'
#!/usr/bin/env bash
# Inside Xvfb: the game's window before and after F11, then the game's own end.
set -u
bin=$1 data=$2 user=$3 out=$4 class=$5
"$bin" --data-root "$data" --user-dir "$user" --frames 240 2>"$out/game.log" &
game=$!
window=$(timeout 20 xdotool search --sync --class "$class" | head -1)
sleep 1
xprop -id "$window" WM_CLASS _NET_WM_BYPASS_COMPOSITOR >"$out/windowed.txt"
xprop -id "$window" _NET_WM_ICON | head -1 >"$out/icon.txt"
xdotool key --window "$window" F11
sleep 0.5
xprop -id "$window" _NET_WM_BYPASS_COMPOSITOR >"$out/fullscreen.txt"
wait "$game"
LOOK
look() {  # name: a run with the user folder $out/NAME
  mkdir -p "$out/$1"
  xvfb-run -a -s "-screen 0 1280x720x24" bash "$out/look.sh" "$bin" "$data" "$out/$1/user" "$out/$1" "$wm_class" ||
    fail "$1: exit code $? ($(cat "$out/$1/game.log"))"
}

mkdir -p "$out/known/user"
printf '%s\n' '# a pad of its own maker' \
  '030000001234000056780000ab000000,Watchpost Test Pad,a:b0,b:b1,x:b2,y:b3,back:b6,start:b7,leftshoulder:b4,rightshoulder:b5,dpup:h0.1,dpdown:h0.4,dpleft:h0.8,dpright:h0.2,platform:Linux,' \
  >"$out/known/user/gamecontrollerdb.txt"
look known
grep -q "WM_CLASS(STRING) = \"$wm_class\", \"$wm_class\"" "$out/known/windowed.txt" ||
  fail "the window's class is not $wm_class: $(cat "$out/known/windowed.txt")"
! grep -q '_NET_WM_BYPASS_COMPOSITOR(CARDINAL) = 1' "$out/known/windowed.txt" || fail "a window bypasses the compositor"
grep -q 'Icon (128 x 128)' "$out/known/icon.txt" || fail "the window has not the data's icon: $(cat "$out/known/icon.txt")"
grep -q '_NET_WM_BYPASS_COMPOSITOR(CARDINAL) = 1' "$out/known/fullscreen.txt" ||
  fail "full screen does not bypass the compositor: $(cat "$out/known/fullscreen.txt")"
grep -q "pads: 1 mapping(s) from $out/known/user/gamecontrollerdb.txt" "$out/known/game.log" ||
  fail "the pad mapping was not read: $(cat "$out/known/game.log")"

# Not a mapping file: a warning, and the game plays on (look's run ended by its frames).
mkdir -p "$out/broken/user"
seq 1 300 | sed "s/^/not a pad,line /" >"$out/broken/user/gamecontrollerdb.txt"
look broken
grep -q "pads: the mapping file .* adds no mapping" "$out/broken/game.log" ||
  fail "the broken mapping file was not logged: $(cat "$out/broken/game.log")"

# The close button during a shift, pressed as the desktop presses it.
cat >"$out/close.sh" <<'CLOSE'
#!/usr/bin/env bash
# Inside Xvfb: a shift comes up, the close button asks, a second press ends the game.
set -u
bin=$1 data=$2 out=$3 class=$4 close=$5
fail() { echo "FAIL: $*" >&2; kill "$game" 2>/dev/null; exit 1; }
seen() { grep -q "$1" "$out/close.trace" 2>/dev/null; }
wait_for() { for _ in $(seq 150); do seen "$1" && return 0; sleep 0.1; done; fail "no '$1' in the trace"; }
"$bin" --data-root "$data" --user-dir "$out/close_user" --shift russian_town --frames 1800 \
  --trace "$out/close.trace" 2>"$out/close.log" &
game=$!
window=$(timeout 20 xdotool search --sync --class "$class" | head -1)
wait_for ' screen name=the_game$'
"$close" "$window" || fail "the close request was not sent"
wait_for ' popup_opened name=confirm$'
sleep 0.5
kill -0 "$game" 2>/dev/null || fail "the game ended without an answer"
"$close" "$window" || fail "the second close request was not sent"
for _ in $(seq 50); do kill -0 "$game" 2>/dev/null || break; sleep 0.1; done
kill -0 "$game" 2>/dev/null && fail "a second close did not end the game"
wait "$game"
CLOSE
xvfb-run -a -s "-screen 0 1280x720x24" bash "$out/close.sh" "$bin" "$data" "$out" "$wm_class" \
  "$(dirname "$bin")/watchpost-close-window" || fail "the close button: exit code $?"
grep -q ' quit$' "$out/close.trace" || fail "the close button did not end the game"
echo ok
