#!/usr/bin/env bash
# The fixture map hostile_media through the real binary, drawn (offscreen GL),
# so its pictures are decoded: a picture that declares 16000x16000, one cut
# short, five of 8000x8000 that together pass the map's picture budget, a
# sound whose header asks for a 2 GiB allocation, one cut short, one with a
# damaged page and one whose last page says it is 2^62 samples long. Each gives
# exactly one error naming its file; the desk comes up and the shift runs on.
set -euo pipefail
bin=$1 data=$2 out=$3
maps=$(cd "$(dirname "$0")/../maps" && pwd)
rm -rf "$out" && mkdir -p "$out/user"
fail() { echo "FAIL: $*" >&2; exit 1; }

"$bin" --headless --data-root "$maps" --user-dir "$out/user" --seed 2 --frames 400 \
  --shift hostile_media --trace "$out/trace.txt" --dump "$out/dump.json" \
  --screenshot 390:"$out/desk.png" 2>"$out/stderr.txt" || fail "the game exited $? (stderr: $(cat "$out/stderr.txt"))"

media=hostile_media
expect() {  # file, words of its error
  local n
  n=$(grep -c "^\[error\] .*$media/$1.*$2" "$out/stderr.txt" || true)
  [ "$n" -eq 1 ] || fail "$1: $n errors saying '$2', not 1: $(cat "$out/stderr.txt")"
}
expect textures/cam0/bomb.png "16000x16000 pixels, more than 8192 on a side"
expect textures/cam0/cut.png "not a readable PNG image"
expect textures/cam1/huge_5.png "past their budget of 1024 MiB"
expect sounds/comment_alloc.ogg "not a readable OGG Vorbis file"
expect sounds/cut_short.ogg "cut short"
expect sounds/gap.ogg "a gap in the data"
expect sounds/huge_granule.ogg "states a length of more than a day"
[ "$(grep -c '^\[error\]' "$out/stderr.txt")" -eq 7 ] || fail "other errors: $(cat "$out/stderr.txt")"

grep -q ' map_loaded map=hostile_media$' "$out/trace.txt" || fail "the map never loaded"
grep -q ' screen name=the_game$' "$out/trace.txt" || fail "the desk never came up"
grep -q '"frame": 400' "$out/dump.json" || fail "the run did not reach its last frame"
grep -q '"clock": "0:02"' "$out/dump.json" || fail "the clock stood still: $(grep '"clock"' "$out/dump.json")"
[ -s "$out/desk.png" ] || fail "no picture of the desk"
echo ok
