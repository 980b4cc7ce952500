#!/usr/bin/env bash
# The real window backend under Xvfb with Mesa's software GL draws a test
# picture (Cyrillic text, a tinted sprite, a button, static) that matches the
# committed reference within a small tolerance.
set -euo pipefail
bin=$1 data=$2 out=$3
here=$(cd "$(dirname "$0")/.." && pwd)
rm -rf "$out" && mkdir -p "$out/user" "$out/data/src/scenes" "$out/data/src/test"
# A data root of the game's own files with the test picture as its first screen.
for part in project.ini engine src/config src/fonts src/sounds src/packed src/packed_menus; do
  mkdir -p "$out/data/$(dirname "$part")"
  cp -r "$data/$part" "$out/data/$part"
done
cp "$here/fixtures/screenshot/sprite.png" "$out/data/src/test/"
cp "$here/fixtures/screenshot/start.layout" "$out/data/src/scenes/start.layout"
if ! command -v xvfb-run >/dev/null; then echo "xvfb-run missing" >&2; exit 1; fi
xvfb-run -a -s "-screen 0 1280x720x24" "$bin" --data-root "$out/data" --user-dir "$out/user" \
  --seed 1 --frames 20 --screenshot 20:"$out/window.png" 2>"$out/stderr.txt"
[ -s "$out/window.png" ] || { echo "no screenshot"; cat "$out/stderr.txt"; exit 1; }
if [ -n "${WATCHPOST_UPDATE_REFERENCES:-}" ]; then
  cp "$out/window.png" "$here/fixtures/screenshot/reference.png"
fi
python3 "$here/tools/png_diff.py" "$out/window.png" "$here/fixtures/screenshot/reference.png" 4.0
