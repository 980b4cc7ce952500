#!/usr/bin/env bash
# The real window under Xvfb draws the Options popup over the main menu as the
# headless run draws it: the popup at its size and the black backdrop hiding
# the menu behind it, also when the window has stalled for a frame while the
# popup opened and while it was open. Writing a picture stalls the window for
# a good part of a second, as a dragged window or a slow machine does.
set -euo pipefail
bin=$1 data=$(cd "$2" && pwd) out=$3
here=$(cd "$(dirname "$0")/.." && pwd)
rm -rf "$out" && mkdir -p "$out/data/src"
fail() { echo "FAIL: $*" >&2; exit 1; }
command -v xvfb-run >/dev/null || fail "xvfb-run missing"

# The game's own data, with the main menu's static held on its first frame so
# the picture does not depend on the clock.
for entry in "$data"/*; do [ "$(basename "$entry")" = src ] || ln -s "$entry" "$out/data/"; done
for entry in "$data"/src/*; do [ "$(basename "$entry")" = scenes ] || ln -s "$entry" "$out/data/src/"; done
cp -r "$data/src/scenes" "$out/data/src/scenes"
sed -i '/^\[snow\]$/,/^$/ s/^type="CStatic"$/&\nspeed_scale=0.0/' "$out/data/src/scenes/menu.layout"
grep -q '^speed_scale=0.0$' "$out/data/src/scenes/menu.layout" || fail "the menu's static was not held"

# English on the first run's language screen, then the main menu's Options button.
printf '200 click name:eng\n400 click key:options\n' > "$out/input.txt"
run() {  # name, then the command line up to the game's own options
  local name=$1; shift
  "$@" --data-root "$out/data" --user-dir "$out/user_$name" --seed 3 --frames 520 \
    --input "$out/input.txt" --trace "$out/$name.trace" \
    --screenshot 401:"$out/${name}_opening.png" --screenshot 440:"$out/${name}_open.png" \
    --screenshot 520:"$out/$name.png" \
    2>"$out/$name.stderr" || fail "$name exited $?"
  # The first stall must fall into the opening.
  grep -q '^401 popup_opened name=options$' "$out/$name.trace" || fail "$name: the options popup did not open at 401"
}
run headless "$bin" --headless
run window xvfb-run -a -s "-screen 0 1280x720x24" "$bin"
python3 "$here/tools/png_diff.py" "$out/window.png" "$out/headless.png" 2.0
