#!/usr/bin/env bash
# Only the game that holds the user folder's lock writes replays and shift files,
# and only it removes what a killed game left half-written in replays/ and
# shifts/. A second game on the folder keeps its replay in memory: its "Watch the
# replay" plays its own shift, not the file on disk. The shift is the fixture
# map endless_loss, lost as the desk comes up.
set -euo pipefail
bin=$1 data=$2 out=$3
. "$(dirname "$0")/../support/scenario_lib.sh"
rm -rf "$out" && mkdir -p "$out"
game_root_with_fixture_map "$data" "$out" endless_loss
echo "1200 click key:rs_watch_replay" >"$out/input.txt"

# prepare NAME: a user folder with another game's replay and leftovers of a killed write.
prepare() {
  local u=$out/$1/user
  write_save "$u"
  mkdir -p "$u/replays" "$u/shifts"
  echo "the other game's replay" >"$u/replays/last.replay"
  echo half >"$u/replays/last.replay.tmp.4242.0"
  echo half >"$u/shifts/2026-01-01_00-00-00-russian_town.json.tmp.4242.1"
}
run() {  # run NAME [flock LOCKFILE]
  local name=$1 && shift
  "$@" "$bin" --headless --data-root "$out/root" --user-dir "$out/$name/user" --seed 1 --frames 1500 \
    --shift endless_loss --input "$out/input.txt" --trace "$out/$name/trace.txt" 2>"$out/$name/stderr.txt" ||
    fail "$name: the game exited $?"
}

prepare second
lock=$out/second/user/cgamedata3.cfg.lock
: >"$lock"
run second flock -n "$lock"
u=$out/second/user
grep -q 'another game is running' "$out/second/stderr.txt" || fail "the second game did not see the lock"
[ "$(cat "$u/replays/last.replay")" = "the other game's replay" ] || fail "the second game wrote the replay"
[ -z "$(ls "$u/shifts" | grep -v '\.tmp\.')" ] || fail "the second game filed its shift: $(ls "$u/shifts")"
[ -e "$u/replays/last.replay.tmp.4242.0" ] && [ -e "$u/shifts/2026-01-01_00-00-00-russian_town.json.tmp.4242.1" ] ||
  fail "the second game removed the holder's files"
grep -q ' replay_start map=endless_loss seed=1 ' "$out/second/trace.txt" ||
  fail "Watch the replay did not play this game's shift: $(grep -E ' replay_|cannot be watched' "$out/second/trace.txt" "$out/second/stderr.txt")"

prepare holder
run holder
u=$out/holder/user
[ -z "$(find "$u" -name '*.tmp.*')" ] || fail "leftovers stay: $(find "$u" -name '*.tmp.*')"
grep -q '^map endless_loss$' "$u/replays/last.replay" || fail "the holder did not write its replay"
[ "$(ls "$u/shifts" | wc -l)" -eq 1 ] || fail "the holder did not file its shift once: $(ls "$u/shifts")"
echo ok
