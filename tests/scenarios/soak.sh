#!/usr/bin/env bash
# A short soak: at least three whole shifts, several in one game process, with random
# input, random rules and both maps, each shift's counters checked from the trace
# (tests/soak/soak.py). A fresh seed each run, printed; WATCHPOST_SOAK_SEED replays one,
# WATCHPOST_SOAK_SHIFTS sets the length (scripts/soak runs the long soak this way).
set -euo pipefail
bin=$1 data=$2 out=$3
rm -rf "$out"
exec python3 "$(dirname "$0")/../soak/soak.py" --bin "$bin" --data "$data" --out "$out" \
  --shifts "${WATCHPOST_SOAK_SHIFTS:-3}" ${WATCHPOST_SOAK_SEED:+--seed "$WATCHPOST_SOAK_SEED"}
