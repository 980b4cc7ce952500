#!/usr/bin/env bash
# The fixture maps of hostile scripts through the real binary, on the game's own
# clock: every hostile map script stops with exactly one script_error, whatever
# it does to catch the error, and the shift plays on to its end (the fast clock:
# six clock minutes in 14400 frames, won by the clock). A time limit, so that a
# script the game cannot stop fails the test instead of hanging it.
set -euo pipefail
bin=$1 data=$2 out=$3
maps=$(cd "$(dirname "$0")/../maps" && pwd)
rm -rf "$out" && mkdir -p "$out"
fail() { echo "FAIL: $*" >&2; exit 1; }

# play MAP: a whole shift of MAP, traced to $out/MAP.trace.
play() {
  mkdir -p "$out/$1.user"
  timeout 120 "$bin" --headless --data-root "$maps" --user-dir "$out/$1.user" --seed 2 --frames 14700 \
    --shift "$1" --rule fast_time=true --trace "$out/$1.trace" --dump "$out/$1.json" 2>"$out/$1.stderr" ||
    fail "$1: the game did not end by itself (exit $?)"
  grep -q " map_loaded map=$1$" "$out/$1.trace" || fail "$1: the map never loaded"
  grep -q ' screen name=the_game$' "$out/$1.trace" || fail "$1: the desk never came up"
  [ "$(grep -c ' shift_won time=6:00$' "$out/$1.trace")" -eq 1 ] || fail "$1: the shift was not won at 6:00 once"
  grep -q '"win_game": true' "$out/$1.json" || fail "$1: no result record of the win"
}

# errors MAP SCRIPT: the script_error lines of SCRIPT.
errors() { grep -c " script_error map=$1 script=$2 " "$out/$1.trace" || true; }

play malicious_scripts
for s in $(ls "$maps/src/maps/malicious_scripts/scripts" | sed 's/\.lua$//'); do
  case $s in
    well_behaved|inherited_class) want=0 ;;
    endless_handler|hoarder|caught_in_update|handler_crowd) want=0 ;;  # they fail once the bait is spotted
    *) want=1 ;;
  esac
  [ "$(errors malicious_scripts "$s")" -eq "$want" ] || fail "$s: $(errors malicious_scripts "$s") script_error lines, not $want"
done

# What a map prints is one short line of text: no forged lines, no terminal escapes.
grep -q '^\[error\] map script well_behaved' "$out/malicious_scripts.stderr" && fail "print forged an error line"
grep -q $'\x1b' "$out/malicious_scripts.stderr" && fail "print wrote an escape sequence"
[ "$(awk 'length > 400' "$out/malicious_scripts.stderr" | wc -l)" -eq 0 ] || fail "a log line of over 400 bytes"

# Updates over the frame's steps stop; a heavy start and a light script go on.
play slow_scripts
for s in spinner heavy_calls; do
  grep " script_error map=slow_scripts script=$s " "$out/slow_scripts.trace" | grep -q 'frame budget' ||
    fail "$s: not stopped for the frame's steps, once: $(grep "script=$s " "$out/slow_scripts.trace")"
  [ "$(errors slow_scripts "$s")" -eq 1 ] || fail "$s: more than one script_error"
done
for s in heavy_start light; do
  [ "$(errors slow_scripts "$s")" -eq 0 ] || fail "$s: stopped: $(grep "script=$s " "$out/slow_scripts.trace")"
done

# Sixteen scripts of 6 MiB each: those past the map's 64 MiB stop, one error each.
play crowded_scripts
stopped=$(grep -c ' script_error map=crowded_scripts .*memory cap' "$out/crowded_scripts.trace" || true)
[ "$stopped" -ge 1 ] && [ "$stopped" -le 8 ] || fail "crowded_scripts: $stopped scripts stopped for memory"
[ "$(grep -c ' script_error ' "$out/crowded_scripts.trace")" -eq "$stopped" ] || fail "crowded_scripts: other errors"
echo ok
