#!/usr/bin/env bash
# A win that arrives while the desk fades out for the main menu (the hidden
# win key here) is not taken: the menu comes up with the input gate open, and
# Esc there quits the game as it should.
set -euo pipefail
bin=$1 data=$2 out=$3
rm -rf "$out" && mkdir -p "$out/user"
fail() { echo "FAIL: $*" >&2; exit 1; }

# The player who turned "Ask before leaving" off: the Menu button and Esc act at once.
printf '[options]\nask_before_leaving=false\n' >"$out/user/cgamedata3.cfg"
printf '300 click key:back_to_menu\n310 tap m\n600 tap escape\n' >"$out/input.txt"
"$bin" --headless --data-root "$data" --user-dir "$out/user" --seed 1 --frames 700 \
  --shift russian_town --input "$out/input.txt" --trace "$out/trace.txt" --dump "$out/dump.json" 2>"$out/stderr.txt"

grep -q ' screen name=menu$' "$out/trace.txt" || fail "the main menu never came up"
! grep -q ' shift_won ' "$out/trace.txt" || fail "a shift left for the menu was won"
! grep -q ' input_gate closed=true$' "$out/trace.txt" || fail "the input gate was closed"
grep -q '^600 quit$' "$out/trace.txt" || fail "Esc on the main menu did nothing"
echo ok
