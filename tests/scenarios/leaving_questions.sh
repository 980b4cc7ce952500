#!/usr/bin/env bash
# With "Ask before leaving" on, the main menu's Exit button asks "Quit the game?" as
# Esc does, and so does the window's close button during a shift, with the shift held
# while asked; no ends the question, yes quits, a second close while asked quits at once.
# Off, both act at once. Elsewhere the close button quits at once.
set -euo pipefail
bin=$1 data=$2 out=$3
. "$(dirname "$0")/../support/scenario_lib.sh"
rm -rf "$out" && mkdir -p "$out"

run() {  # name, frames, input lines, extra args...
  local name=$1 frames=$2 input=$3
  shift 3
  printf '%b' "$input" >"$out/$name.input"
  "$bin" --headless --data-root "$data" --user-dir "$out/$name" --seed 3 --frames "$frames" \
    --input "$out/$name.input" --trace "$out/$name.trace" "$@" 2>"$out/$name.log" || fail "$name: exit code $?"
}
quit_frame() { sed -n 's/^\([0-9]*\) quit$/\1/p' "$out/$1.trace"; }
asked() { grep -q 'popup_opened name=confirm' "$out/$1.trace"; }

# The Exit button: asked, then no, then asked again and yes: the game fades out and ends.
write_save "$out/exit_button"
run exit_button 900 '300 click key:exit\n360 click key:confirm_no\n420 click key:exit\n480 click key:confirm_yes\n'
[ "$(grep -c 'popup_opened name=confirm' "$out/exit_button.trace")" = 2 ] || fail "the Exit button did not ask twice"
q=$(quit_frame exit_button)
[ -n "$q" ] && [ "$q" -gt 480 ] || fail "the Exit button's yes did not end the game (quit at '${q}')"

# The window's close button on the main menu quits at once.
write_save "$out/menu_close"
run menu_close 600 '300 close_window\n'
[ "$(quit_frame menu_close)" = 300 ] && ! asked menu_close || fail "closing the window on the main menu asked"

# During a shift: asked, the shift held while asked; no goes on.
run shift_no 1500 '300 close_window\n900 click key:confirm_no\n' --shift russian_town
asked shift_no || fail "closing the window in a shift did not ask"
[ -z "$(quit_frame shift_no)" ] || fail "the shift ended though the player said no"
grep -q '^300 shift_paused by=confirm$' "$out/shift_no.trace" && grep -q 'shift_resumed' "$out/shift_no.trace" ||
  fail "the shift was not held while asked"
# ... yes quits, and a second close while asked quits at once.
run shift_yes 900 '300 close_window\n400 click key:confirm_yes\n' --shift russian_town
[ "$(quit_frame shift_yes)" = 401 ] || fail "yes did not quit the game: $(quit_frame shift_yes)"
run shift_twice 900 '300 close_window\n350 close_window\n' --shift russian_town
[ "$(quit_frame shift_twice)" = 350 ] || fail "a second close did not quit at once: $(quit_frame shift_twice)"

# "Ask before leaving" off: the close button and the Exit button act at once.
mkdir -p "$out/off_shift" "$out/off_exit"
printf '[options]\nask_before_leaving=false\n' >"$out/off_shift/cgamedata3.cfg"
run off_shift 600 '300 close_window\n' --shift russian_town
[ "$(quit_frame off_shift)" = 300 ] && ! asked off_shift || fail "with questions off, closing the window asked"
write_save "$out/off_exit" eng $'[options]\nask_before_leaving=false\n\n'
run off_exit 900 '300 click key:exit\n'
! asked off_exit && [ -n "$(quit_frame off_exit)" ] || fail "with questions off, the Exit button asked"
echo ok
