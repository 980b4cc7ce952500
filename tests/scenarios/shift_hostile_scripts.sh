#!/usr/bin/env bash
# The fixture map malicious_scripts through the real binary: every hostile map
# script stops with exactly one script_error, the shift comes up and runs on.
set -euo pipefail
bin=$1 data=$2 out=$3
maps=$(cd "$(dirname "$0")/../maps" && pwd)
rm -rf "$out" && mkdir -p "$out/user"
fail() { echo "FAIL: $*" >&2; exit 1; }

"$bin" --headless --data-root "$maps" --user-dir "$out/user" --seed 2 --frames 600 \
  --shift malicious_scripts --trace "$out/trace.txt" --dump "$out/dump.json" 2>"$out/stderr.txt"

scripts=$(ls "$maps/src/maps/malicious_scripts/scripts" | sed 's/\.lua$//')
for s in $scripts; do
  n=$(grep -c " script_error map=malicious_scripts script=$s " "$out/trace.txt" || true)
  case $s in
    well_behaved|inherited_class|endless_handler|hoarder) want=0 ;;  # the last two fail once the bait is spotted
    *) want=1 ;;
  esac
  [ "$n" -eq "$want" ] || fail "$s: $n script_error lines, not $want"
done
grep -q ' map_loaded map=' "$out/trace.txt" || fail "the map never loaded"
grep -q ' screen name=the_game$' "$out/trace.txt" || fail "the desk never came up"
grep -q '"frame": 600' "$out/dump.json" || fail "the run did not reach its last frame"
grep -q '"clock": "0:0[34]"' "$out/dump.json" || fail "the clock stood still: $(grep '"clock"' "$out/dump.json")"
echo ok
