#!/usr/bin/env bash
# A shift in the real window under Xvfb whose GL context is dropped and made anew
# mid-shift (a phone putting the game away, a browser taking the page's WebGL):
# the camera's picture, its shader, the static's frames, the HUD's glyphs and the
# viewport's target are all made again, and the picture after the loss is the one
# before it. A picture drawn without them would be black where they were.
set -euo pipefail
bin=$1 data=$2 out=$3
here=$(cd "$(dirname "$0")/.." && pwd)
tools=$(dirname "$bin")
fail() { echo "FAIL: $*" >&2; exit 1; }
command -v xvfb-run >/dev/null || fail "xvfb-run missing"
rm -rf "$out" && mkdir -p "$out/user"
# The loss comes at the start of tick 300, before its picture; a control run without
# it, the same shift by the same seed, draws the picture of that tick as it should be.
cat > "$out/loss.input" <<'SCRIPT'
1 mouse_move 960 1040
300 gl_context_lost
SCRIPT
echo "1 mouse_move 960 1040" > "$out/control.input"
for run in loss control; do
  SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1920x1080x24" "$bin" --data-root "$data" \
    --user-dir "$out/user" --seed 3 --tags releasef --rule anomaly_delay=120 --shift russian_town \
    --input "$out/$run.input" --frames 300 --trace "$out/$run.trace" \
    --screenshot 299:"$out/$run-before.png" --screenshot 300:"$out/$run-after.png" >"$out/$run.log" 2>&1 ||
    { cat "$out/$run.log" >&2; fail "$run: the run failed"; }
  [ -s "$out/$run-before.png" ] && [ -s "$out/$run-after.png" ] || fail "$run: a picture is missing"
done
grep -q "GL context was lost" "$out/loss.log" || fail "the context was not dropped"
! grep -q "\[error\]" "$out/loss.log" || { cat "$out/loss.log" >&2; fail "errors after the loss"; }
read -r _ w h mean spread _ < <("$tools/watchpost-png-stats" "$out/loss-after.png" "$out/loss-before.png")
awk -v m="$mean" -v s="$spread" 'BEGIN{exit !(m > 8 && s > 10)}' || fail "a flat picture after the loss (mean $mean)"
python3 "$here/tools/png_diff.py" "$out/control-before.png" "$out/loss-before.png" 0.5 ||
  fail "the two runs differ before the loss: nothing to compare"
python3 "$here/tools/png_diff.py" "$out/control-after.png" "$out/loss-after.png" 0.5 ||
  fail "the picture after the loss is not the one the shift shows without it"
# And the picture after the loss is the one before it, but for what one tick changes on its
# own (the grain moves every tick).
tick=$(python3 "$here/tools/png_diff.py" "$out/control-before.png" "$out/control-after.png" 1000 | awk '{print $3}')
python3 "$here/tools/png_diff.py" "$out/loss-before.png" "$out/loss-after.png" "$(awk -v t="$tick" 'BEGIN{print t + 0.5}')" ||
  fail "the picture after the loss is not the one before it"
echo ok
