#!/usr/bin/env bash
# A replay whose player changed the language (pause, Game options, Tab, Tab,
# Enter) changes it while it plays, but the watcher's save and language stay
# theirs: a replay runs on a scratch copy of the save.
set -euo pipefail
bin=$1 data=$2 out=$3
. "$(dirname "$0")/../support/scenario_lib.sh"
rm -rf "$out" && mkdir -p "$out"
printf '300 tap escape\n360 click key:opt_game\n420 tap tab\n450 tap tab\n480 tap return\n600 tap escape\n700 tap escape\n' \
  >"$out/input.txt"
write_save "$out/player" eng
"$bin" --headless --data-root "$data" --user-dir "$out/player" --seed 3 --frames 900 --shift russian_town \
  --input "$out/input.txt" --trace "$out/played.txt" 2>"$out/played.stderr" || fail "the shift exited $?"
grep -q '^language="rus"$' "$out/player/cgamedata3.cfg" || fail "the input did not change the player's language"

write_save "$out/watcher" eng
"$bin" --headless --data-root "$data" --user-dir "$out/watcher" --replay "$out/player/replays/last.replay" \
  --trace "$out/watched.txt" --dump "$out/watched.json" 2>"$out/watched.stderr" || fail "the replay exited $?"
grep -q ' language stored=rus$' "$out/watched.txt" || fail "the replay did not change the language as it played"
grep -q ' replay_end ' "$out/watched.txt" || fail "the replay did not end"
grep -q '^language="eng"$' "$out/watcher/cgamedata3.cfg" || fail "the replay changed the watcher's saved language"
grep -q '"language": "eng"' "$out/watched.json" || fail "the watcher's language is not back: $(grep '"language"' "$out/watched.json")"
echo ok
