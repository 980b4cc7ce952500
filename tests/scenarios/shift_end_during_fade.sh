#!/usr/bin/env bash
# A shift that ends while a fade runs still reaches the result screen, with the
# input gate open there: the hidden win key pressed during the desk's opening
# fade (endless or not), and a loss by the rake's event while the desk fades out
# for the main menu. A win by the key is kept in no record: no shift file, no
# records in the save.
set -euo pipefail
bin=$1 data=$2 out=$3
maps=$(cd "$(dirname "$0")/../maps" && pwd)
rm -rf "$out" && mkdir -p "$out"
. "$(dirname "$0")/../support/scenario_lib.sh"

run() {  # run NAME ROOT MAP FRAMES INPUT ARGS...
  local name=$1 root=$2 map=$3 frames=$4 input=$5
  shift 5
  mkdir -p "$out/$name"
  write_save "$out/$name/user" eng '[options]
ask_before_leaving=false

'
  printf '%s\n' "$input" >"$out/$name/input.txt"
  "$bin" --headless --data-root "$root" --user-dir "$out/$name/user" --seed 3 --frames "$frames" --shift "$map" \
    --input "$out/$name/input.txt" --trace "$out/$name/trace.txt" --dump "$out/$name/dump.json" "$@" \
    2>"$out/$name/stderr.txt"
}
# The result screen came up after the shift's end, and the player has the keys there.
reaches_result() {  # reaches_result NAME END_EVENT
  local t=$out/$1/trace.txt
  grep -q " $2 " "$t" || fail "$1: no $2"
  grep -q ' screen name=win_or_lose$' "$t" || fail "$1: the result screen never came: $(grep -E ' (fade_|faded_in|screen )' "$t" | tr '\n' ';')"
  grep -q '"screen": "win_or_lose"' "$out/$1/dump.json" || fail "$1: the run did not end on the result screen"
  grep -q '"input_disabled": false' "$out/$1/dump.json" || fail "$1: the input gate stays closed"
}
# The desk is up at 138 and uncovers from 144 for about half a second.
opening=150
for endless in true false; do
  name=key_in_opening_fade_endless_$endless
  run "$name" "$data" russian_town 500 "$opening tap m" --rule endless_mode=$endless
  t=$out/$name/trace.txt
  grep -q "^$opening win_key$" "$t" || fail "$name: the key was not taken at $opening"
  fade=$(grep -m1 ' fade_out$' <(awk -v f=138 '$1 >= f' "$t") | cut -d' ' -f1)
  [ -n "$fade" ] && [ "$fade" -lt "$opening" ] || fail "$name: no opening fade ran at the key"
  reaches_result "$name" shift_won
  grep -q ' result won=true time=0:00 ' "$t" || fail "$name: $(grep ' result ' "$t")"
  [ ! -e "$out/$name/user/shifts" ] || fail "$name: the key's shift was filed"
  ! grep -q '^\[records\]' "$out/$name/user/cgamedata3.cfg" || fail "$name: the key's shift entered the records"
done

# The rake alone on camera 0, spotted by a look away and back; its event ends the shift
# 14 s later. The player leaves for the menu just before: the loss comes in that fade.
# The game's own data, for its result screen, with the fixture map beside its maps.
cp -r "$data" "$out/root"
cp -r "$maps/src/maps/rake_event" "$out/root/src/maps/"
mkdir -p "$out/root/src/maps/rake_event/scripts"
cp "$data/src/maps/russian_town/scripts/rake.lua" "$out/root/src/maps/rake_event/scripts/"
sed -i 's/^\[including\]$/&\nrake_event="rake_event"/' "$out/root/src/maps/maps.ini"
looks=$(for f in $(seq 200 300 3800); do echo "$f tap d"; done)
run rake_alone "$out/root" rake_event 4000 "$looks" --rule anomaly_chance_to_show=100
lost=$(grep -m1 ' shift_lost .* cause=event$' "$out/rake_alone/trace.txt" | cut -d' ' -f1)
[ -n "$lost" ] || fail "the rake's event did not end the shift"
leave=$((lost - 12))
run loss_while_leaving "$out/root" rake_event 4000 "$(printf '%s\n%s click key:back_to_menu' "$(echo "$looks" | awk -v l=$leave '$1 < l')" $leave)" \
  --rule anomaly_chance_to_show=100
t=$out/loss_while_leaving/trace.txt
grep -q "^$lost shift_lost .* cause=event$" "$t" || fail "the loss while leaving came otherwise: $(grep ' shift_lost ' "$t")"
reaches_result loss_while_leaving shift_lost
echo ok
