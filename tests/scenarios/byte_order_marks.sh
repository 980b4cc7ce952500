#!/usr/bin/env bash
# Editors on some systems save text with a UTF-8 byte-order mark in front. The
# rake shift of shift_loss_by_event, once on the fixture root as it is and once
# with such a mark in front of every text file the game reads (project settings,
# the five data files, a layout, an object file, the map script, a shader, the
# save file and the input script): both runs log, trace and end alike.
set -euo pipefail
bin=$1 data=$2 out=$3
maps=$(cd "$(dirname "$0")/../maps" && pwd)
rm -rf "$out" && mkdir -p "$out"
fail() { echo "FAIL: $*" >&2; exit 1; }
with_mark() { for f in "$@"; do printf '\xef\xbb\xbf' | cat - "$f" >"$f.marked" && mv "$f.marked" "$f"; done; }

cp -r "$maps" "$out/plain"
mkdir -p "$out/plain/src/maps/rake_event/scripts"
cp "$data/src/maps/russian_town/scripts/rake.lua" "$out/plain/src/maps/rake_event/scripts/"
cp -r "$out/plain" "$out/marked"
m=$out/marked
with_mark "$m/project.ini" "$m/engine/config/languages.ini" "$m"/src/config/*.ini "$m/src/maps/maps.ini" \
  "$m/src/scenes/the_game.layout" "$m/src/maps/rake_event/anomalies/cam0/z_left.object" \
  "$m/src/maps/rake_event/scripts/rake.lua" "$m/engine/shaders/camera.frag"

for run in plain marked; do
  mkdir -p "$out/$run/user"
  for f in $(seq 200 300 3800); do echo "$f tap d"; done >"$out/$run/input.txt"
  # A first start writes the save file that the shift then reads.
  "$bin" --headless --data-root "$out/$run" --user-dir "$out/$run/user" --frames 1 2>/dev/null
done
with_mark "$m/user/cgamedata3.cfg" "$m/input.txt"

for run in plain marked; do
  r=$out/$run
  # Paths in messages name the run's folder; the rest must be the same.
  "$bin" --headless --data-root "$r" --user-dir "$r/user" --seed 3 --frames 4000 --shift rake_event \
    --rule anomaly_chance_to_show=100 --input "$r/input.txt" --trace "$r/trace.txt" --dump "$r/dump.json" \
    2>"$r/stderr.txt" || fail "the $run run failed: $(cat "$r/stderr.txt")"
  sed "s|$r|ROOT|g" "$r/stderr.txt" >"$r/log.txt"
done

grep -q ' shift_lost .* cause=event$' "$out/plain/trace.txt" || fail "the plain run was not lost by the rake"
diff "$out/plain/log.txt" "$out/marked/log.txt" >&2 || fail "the marked files log differently"
diff "$out/plain/trace.txt" "$out/marked/trace.txt" >/dev/null || fail "the marked files trace differently"
# The two runs differ only in the folder they were given.
diff <(grep -v '"data_root"\|"user_dir"' "$out/plain/dump.json") <(grep -v '"data_root"\|"user_dir"' "$out/marked/dump.json") >&2 \
  || fail "the marked files end differently"
[ ! -e "$m/user/cgamedata3.cfg.bad" ] || fail "the marked save file was taken for broken"
echo ok
