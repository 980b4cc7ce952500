#!/usr/bin/env bash
# The loading screen's stage lines are in the player's language: the English
# words as they always were, Russian words in Russian.
set -euo pipefail
bin=$1 data=$2 out=$3
rm -rf "$out" && mkdir -p "$out"
. "$(dirname "$0")/../support/scenario_lib.sh"

for lang in eng rus; do
  write_save "$out/$lang" "$lang"
  "$bin" --headless --data-root "$data" --user-dir "$out/$lang" --seed 1 --frames 120 \
    --shift russian_town --trace "$out/$lang/trace.txt" 2>"$out/$lang/stderr.txt"
  sed -n 's/^[0-9]* loader_message text=//p' "$out/$lang/trace.txt" >"$out/$lang/lines.txt"
done
printf '%s\n' '"textures loading..."' '"sounds loading..."' '"anomalies loading..."' '"scripts loading..."' '...' \
  | diff - "$out/eng/lines.txt" || fail "the English stage lines changed"
printf '%s\n' '"загрузка изображений..."' '"загрузка звуков..."' '"загрузка объектов..."' '"загрузка сценариев..."' '...' \
  | diff - "$out/rus/lines.txt" || fail "the Russian stage lines are not Russian"
echo ok
