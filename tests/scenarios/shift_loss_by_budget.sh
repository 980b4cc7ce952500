#!/usr/bin/env bash
# With at most one active anomaly allowed, the first activation on the fixture
# map shift_desk starts the drain of the life budget: the shift is lost on the
# 14,400th fixed-rate tick after it (240 s at 60 ticks a second), with the one
# anomaly standing and 240 s of drain recorded for the result screen.
set -euo pipefail
bin=$1 data=$2 out=$3
maps=$(cd "$(dirname "$0")/../maps" && pwd)
rm -rf "$out" && mkdir -p "$out/user"
fail() { echo "FAIL: $*" >&2; exit 1; }
frame_of() { grep -m1 -E "^[0-9]+ $1" "$out/trace.txt" | cut -d' ' -f1; }

"$bin" --headless --data-root "$maps" --user-dir "$out/user" --seed 11 --frames 16000 \
  --shift shift_desk --rule max_anomalies_active=1 --rule anomaly_chance_to_show=100 \
  --trace "$out/trace.txt" --dump "$out/dump.json" 2>"$out/stderr.txt"

first=$(frame_of 'anomaly_activated key=cam1/thing')
[ -n "$first" ] || fail "the anomaly never came up"
[ "$(grep -c ' shift_lost ' "$out/trace.txt")" -eq 1 ] || fail "not exactly one shift_lost"
grep -q ' shift_lost time=[0-9]:[0-5][0-9] cause=budget$' "$out/trace.txt" || fail "lost for another cause"
lost=$(frame_of 'shift_lost')
[ $((lost - first)) -eq 14400 ] || fail "lost $((lost - first)) frames after the activation, not 14400"
grep -q "^$lost budget_spent standing=1 drained=240\$" "$out/trace.txt" || fail "not recorded as 1 standing, 240 s drained"
! grep -q ' anomaly_fixed ' "$out/trace.txt" || fail "something was fixed without a report"
grep -q '"win_game": false' "$out/dump.json" || fail "result record not a loss"
echo ok
