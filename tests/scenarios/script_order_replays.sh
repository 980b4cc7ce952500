#!/usr/bin/env bash
# A map script that lets pairs() decide when the shift is lost, played in
# three processes with one seed: the traces and the logs must be the same,
# line for line (the Lua library seeds its string hashes from the
# clock and addresses, so only a fixed order of pairs keeps them so).
set -euo pipefail
bin=$1 out=$3
maps=$(cd "$(dirname "$0")/../maps" && pwd)
rm -rf "$out" && mkdir -p "$out"
fail() { echo "FAIL: $*" >&2; exit 1; }

for run in 1 2 3; do
  mkdir -p "$out/$run.user"
  timeout 60 "$bin" --headless --data-root "$maps" --user-dir "$out/$run.user" --seed 5 --frames 2400 \
    --shift script_order --trace "$out/$run.trace" 2>"$out/$run.log" || fail "run $run did not end by itself"
  grep -q ' shift_lost ' "$out/$run.trace" || fail "run $run: the script never ended the shift"
done
for run in 2 3; do
  cmp -s "$out/1.trace" "$out/$run.trace" || fail "run $run's trace differs: $(diff "$out/1.trace" "$out/$run.trace" | head -4)"
  cmp -s "$out/1.log" "$out/$run.log" || fail "run $run's log differs: $(diff "$out/1.log" "$out/$run.log" | head -4)"
done
echo ok
