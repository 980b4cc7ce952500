#!/usr/bin/env bash
# The test build carries no flavour tag; --tags puts its list in place of the
# build's, "none" meaning no tag. With "releasef" every anomaly first waits its
# cooldown (at least anomaly_delay, 30 s), so none shows in a shift's first
# 15 s; without it they may show from the first tick.
set -euo pipefail
bin=$1 data=$2 out=$3
rm -rf "$out" && mkdir -p "$out/user"
fail() { echo "FAIL: $*" >&2; exit 1; }
# The dump's "tags" list on one line: ["a", "b"].
tags_of() { tr -d '\n ' <"$1" | grep -o '"tags":\[[^]]*\]' | cut -d: -f2; }

while IFS='|' read -r args want; do
  # shellcheck disable=SC2086
  "$bin" --headless --frames 3 --data-root "$data" --user-dir "$out/user" --dump "$out/dump.json" $args 2>/dev/null
  got=$(tags_of "$out/dump.json")
  [ "$got" = "$want" ] || fail "'${args:-no --tags}' carried $got, not $want"
done <<'CASES'
|[]
--tags none|[]
--tags releasef|["releasef"]
--tags release_a,releasef|["release_a","releasef"]
CASES

shown() {
  local tags=$1 seed=$2
  "$bin" --headless --frames 900 --data-root "$data" --user-dir "$out/user" --seed "$seed" \
    --shift russian_town --tags "$tags" --trace "$out/trace.txt" 2>/dev/null
  grep -c ' anomaly_activated ' "$out/trace.txt" || true
}
without=0
for seed in 1 2 3; do
  [ "$(shown releasef "$seed")" -eq 0 ] || fail "releasef, seed $seed: an anomaly showed before its first cooldown"
  without=$((without + $(shown none "$seed")))
done
[ "$without" -gt 0 ] || fail "without a tag no anomaly showed in 15 s of three shifts"
echo ok
