#!/usr/bin/env bash
# The per-user folder is ~/.local/share/watchpost/ (XDG_DATA_HOME/watchpost/). An earlier
# build's folder inside it, watchpost/watchpost/, is moved up once: the save, replays,
# shift records; nothing is lost, a save already in the new folder is never overwritten,
# no files move while another game holds either folder, and --user-dir still wins.
set -euo pipefail
bin=$1 data=$2 out=$3
. "$(dirname "$0")/../support/scenario_lib.sh"
# A run killed in the half-way case below may leave its folder immutable.
chattr -R -i "$out" 2>/dev/null || true
rm -rf "$out" && mkdir -p "$out"

# An earlier build's folder of a Russian player with a replay and a shift record.
earlier_folder() {  # XDG_DATA_HOME
  local old=$1/watchpost/watchpost
  write_save "$old" rus
  mkdir -p "$old/replays" "$old/shifts"
  echo "replay of the earlier build" >"$old/replays/last.replay"
  echo '{"shift": "earlier"}' >"$old/shifts/2026-12-30_21-00-00-russian_town.json"
  touch "$old/cgamedata3.cfg.lock"
}
run() {  # name, XDG_DATA_HOME, extra args...
  local name=$1 home=$2
  shift 2
  XDG_DATA_HOME=$home "$bin" --headless --frames 20 --data-root "$data" --dump "$out/$name.json" "$@" \
    2>"$out/$name.log" || fail "$name: exit code $?"
}
user_dir_of() { grep -o '"user_dir": "[^"]*"' "$out/$1.json" | cut -d'"' -f4; }
language_of() { grep -o '"language": "[^"]*"' "$out/$1.json" | cut -d'"' -f4; }

# The move: everything is in the new folder, the earlier one is gone, the save is the player's.
home=$out/moved
earlier_folder "$home"
run moved "$home"
new=$home/watchpost
[ "$(user_dir_of moved)" = "$new/" ] || fail "moved: the game used $(user_dir_of moved)"
[ "$(language_of moved)" = rus ] || fail "moved: the player's language was lost"
grep -q '^language="rus"' "$new/cgamedata3.cfg" || fail "moved: the save is not the player's"
[ "$(cat "$new/replays/last.replay")" = "replay of the earlier build" ] || fail "moved: the replay was lost"
[ -f "$new/shifts/2026-12-30_21-00-00-russian_town.json" ] || fail "moved: the shift record was lost"
[ ! -e "$new/watchpost" ] || fail "moved: the earlier folder is still there: $(ls -A "$new/watchpost")"
! grep -q '^\[error\]' "$out/moved.log" || fail "moved: errors: $(cat "$out/moved.log")"
# Once moved, the next start moves nothing and finds the same save.
run again "$home"
[ "$(language_of again)" = rus ] || fail "again: the save was not found"

# A save in the new folder stays; the earlier one stays where it was, the rest is merged.
home=$out/both
earlier_folder "$home"
write_save "$home/watchpost" eng
mkdir -p "$home/watchpost/replays" && echo "newer replay" >"$home/watchpost/replays/last.replay"
run both "$home"
[ "$(language_of both)" = eng ] || fail "both: the newer save was not the one used"
grep -q '^language="rus"' "$home/watchpost/watchpost/cgamedata3.cfg" || fail "both: the earlier save was lost"
[ "$(cat "$home/watchpost/replays/last.replay")" = "newer replay" ] || fail "both: the newer replay was overwritten"
[ "$(cat "$home/watchpost/watchpost/replays/last.replay")" = "replay of the earlier build" ] ||
  fail "both: the earlier replay was lost"
[ -f "$home/watchpost/shifts/2026-12-30_21-00-00-russian_town.json" ] || fail "both: the shift record was not moved"
grep -q 'cgamedata3.cfg is there already and is kept' "$out/both.log" || fail "both: no warning of the kept save"

# An earlier game still running on its folder: nothing moves, this game plays on that folder
# without saving (the earlier game owns the save).
home=$out/earlier_running
earlier_folder "$home"
old=$home/watchpost/watchpost
before=$(cat "$old/cgamedata3.cfg")
# flock holds the lock for as long as the game it starts runs.
XDG_DATA_HOME=$home flock "$old/cgamedata3.cfg.lock" "$bin" --headless --frames 20 --data-root "$data" \
  --dump "$out/earlier_running.json" 2>"$out/earlier_running.log" || fail "earlier_running: exit code $?"
[ "$(user_dir_of earlier_running)" = "$old" ] || fail "earlier_running: the game used $(user_dir_of earlier_running)"
[ "$(language_of earlier_running)" = rus ] || fail "earlier_running: the player's save was not read"
[ "$(cat "$old/cgamedata3.cfg")" = "$before" ] || fail "earlier_running: the earlier game's save was written"
[ ! -e "$home/watchpost/cgamedata3.cfg" ] || fail "earlier_running: a save was moved or made in the new folder"
[ -f "$old/replays/last.replay" ] || fail "earlier_running: the replay moved away under the earlier game"
# ... and the start after it has ended moves everything.
run after_earlier "$home"
[ "$(language_of after_earlier)" = rus ] && [ ! -e "$old" ] || fail "after_earlier: the folder was not moved"

# A game of this build already holds the new folder: a second one moves nothing.
home=$out/new_running
earlier_folder "$home"
XDG_DATA_HOME=$home flock "$home/watchpost/cgamedata3.cfg.lock" "$bin" --headless --frames 20 --data-root "$data" \
  --dump "$out/new_running.json" 2>"$out/new_running.log" || fail "new_running: exit code $?"
[ -f "$home/watchpost/watchpost/cgamedata3.cfg" ] || fail "new_running: files moved under a running game"

# A move that fails half way (a folder that cannot be moved: immutable, where the file system
# and the user allow it) is logged; the game plays on the earlier folder, which still holds
# the save, and the next start moves the rest.
home=$out/half_way
earlier_folder "$home"
old=$home/watchpost/watchpost
if chattr +i "$old/replays" 2>/dev/null; then
  trap 'chattr -i "$old/replays" 2>/dev/null || true' EXIT
  run half_way "$home"
  chattr -i "$old/replays"
  [ "$(user_dir_of half_way)" = "$old" ] || fail "half_way: the game used $(user_dir_of half_way)"
  [ "$(language_of half_way)" = rus ] || fail "half_way: the player's save was not used"
  grep -q "^\[error\] user folder: .*replays could not be moved" "$out/half_way.log" ||
    fail "half_way: the failed move was not logged: $(cat "$out/half_way.log")"
  [ -f "$old/cgamedata3.cfg" ] && [ ! -e "$home/watchpost/cgamedata3.cfg" ] || fail "half_way: the save left the earlier folder"
  run half_way_after "$home"
  [ "$(language_of half_way_after)" = rus ] && [ ! -e "$old" ] || fail "half_way_after: the folder was not moved"
  [ -f "$home/watchpost/replays/last.replay" ] && [ -f "$home/watchpost/shifts/2026-12-30_21-00-00-russian_town.json" ] ||
    fail "half_way_after: files were lost"
else
  echo "the half-way case is skipped: chattr +i is refused here"
fi

# --user-dir wins: the earlier folder is left alone.
home=$out/given
earlier_folder "$home"
run given "$home" --user-dir "$out/given_dir"
[ "$(user_dir_of given)" = "$out/given_dir" ] || fail "given: the game used $(user_dir_of given)"
[ -f "$out/given_dir/cgamedata3.cfg" ] || fail "given: no save in the given folder"
[ -f "$home/watchpost/watchpost/cgamedata3.cfg" ] || fail "given: the earlier folder was moved"
echo ok
