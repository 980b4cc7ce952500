#!/usr/bin/env bash
# Start-up to the first presented frame: the game (`watchpost --frames 1`,
# windowed, its first screen) against a bare SDL2 program that clears and
# presents once, side by side under one Xvfb server with Mesa's software GL.
# Target: the game within 1.5 times the bare program.
#
#   bench/startup.sh BUILD_DIR [RUNS]      e.g. bench/startup.sh build/bench 30
#
# Uses hyperfine when it is installed (apt-get install hyperfine), else a loop
# of timed runs.
set -euo pipefail
build=${1:?usage: bench/startup.sh BUILD_DIR [RUNS]} runs=${2:-30}
root=$(cd "$(dirname "$0")/.." && pwd)
game="$build/watchpost" bare="$build/bench/bench_bare_window"
[ -x "$game" ] && [ -x "$bare" ] || { echo "build $game and $bare first (cmake --preset bench)" >&2; exit 2; }
user=$(mktemp -d)
trap 'rm -rf "$user"' EXIT
export SDL_AUDIODRIVER=dummy
game_cmd="$game --data-root $root/data --user-dir $user --seed 1 --frames 1"

if [ -z "${STARTUP_IN_XVFB:-}" ]; then
  STARTUP_IN_XVFB=1 exec xvfb-run -a -s "-screen 0 1920x1080x24" "$0" "$@"
fi

if command -v hyperfine >/dev/null; then
  hyperfine -N --warmup 3 --runs "$runs" --export-json "$user/startup.json" \
    -n bare "$bare" -n game "$game_cmd" 2>/dev/null
  # hyperfine names the faster one; the target is the ratio of the means.
  awk '/"mean"/{gsub(/[",]/, ""); m[n++] = $2} END {printf "game / bare = %.2f (target: at most 1.5)\n", m[1] / m[0]}' \
    "$user/startup.json"
else
  mean_ms() {
    local start end total=0
    for ((i = 0; i < runs + 3; i++)); do
      start=$(date +%s%N)
      "$@" >/dev/null 2>&1
      end=$(date +%s%N)
      [ "$i" -ge 3 ] && total=$((total + end - start))  # the first three warm the caches
    done
    echo $((total / runs / 1000000))
  }
  # shellcheck disable=SC2086
  b=$(mean_ms "$bare") g=$(mean_ms $game_cmd)
  echo "bare: $b ms  game: $g ms  (means of $runs runs)"
  awk -v b="$b" -v g="$g" 'BEGIN{printf "game / bare = %.2f (target: at most 1.5)\n", g / b}'
fi
