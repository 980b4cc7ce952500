#!/usr/bin/env bash
# A shift played in the real window under Xvfb (where a slow frame runs several
# ticks) replays headless to the same trace, and "Watch the replay" on its
# result screen plays it again in the window to the same trace too.
set -euo pipefail
bin=$1 data=$2 out=$3
here=$(cd "$(dirname "$0")/.." && pwd)
. "$here/support/scenario_lib.sh"
command -v xvfb-run >/dev/null || fail "xvfb-run missing"
rm -rf "$out" && mkdir -p "$out/user" "$out/again"

# Camera switches, reports by key and by the button, then the hidden win key; after the
# result screen's buttons are in, the click on "Watch the replay".
cat >"$out/input.txt" <<'IN'
120 tap d
180 tap d
240 tap r
260 tap 2
330 click key:report
350 tap 5
420 tap a
470 mouse_move 300 200
520 tap left
600 tap m
760 click key:rs_watch_replay
IN
xvfb-run -a -s "-screen 0 1280x720x24" "$bin" --data-root "$data" --user-dir "$out/user" --seed 31 \
  --frames 1500 --shift russian_town --rule anomaly_chance_to_show=100 --rule fast_pending_time=true \
  --input "$out/input.txt" --trace "$out/window.txt" --screenshot 1000:"$out/watching.png" \
  2>"$out/window.stderr" || fail "the window run exited $?"
replay=$out/user/replays/last.replay
[ -s "$replay" ] || fail "no replay was written"
"$bin" --headless --data-root "$data" --user-dir "$out/again" --replay "$replay" --trace "$out/headless.txt" \
  2>"$out/headless.stderr" || fail "the headless replay exited $?"

python3 "$here/support/shift_trace.py" "$out/window.txt" 1 >"$out/played.shift"
python3 "$here/support/shift_trace.py" "$out/window.txt" 2 >"$out/watched.shift"
python3 "$here/support/shift_trace.py" "$out/headless.txt" >"$out/replayed.shift"
grep -q ' anomaly_activated ' "$out/played.shift" || fail "no anomaly came to compare"
grep -q ' report_sent ' "$out/played.shift" || fail "no report went out"
grep -q ' result won=true' "$out/played.shift" || fail "the shift was not won"
diff "$out/played.shift" "$out/replayed.shift" >&2 || fail "the headless replay went another way"
diff "$out/played.shift" "$out/watched.shift" >&2 || fail "the replay watched in the window went another way"
[ "$(grep -c ' replay_end same=true ' "$out/window.txt")" -eq 1 ] || fail "the watched replay did not end as recorded"
grep -q ' replay_end same=true ' "$out/headless.txt" || fail "the headless replay did not end as recorded"
if [ -n "${WATCHPOST_SCREENSHOTS:-}" ]; then cp "$out/watching.png" "$WATCHPOST_SCREENSHOTS/replay_watching.png"; fi
echo ok
