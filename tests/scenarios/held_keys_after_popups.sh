#!/usr/bin/env bash
# A key still held when a popup closes is no fresh press for the desk: Esc or P
# held down past the pause popup's closing does not open it again, Esc held to
# close the report menu or a first-night hint does not open the pause. And a
# key held as a popup opens is no fresh press for that popup: a category key
# held when the report menu opens sends no report.
set -euo pipefail
bin=$1 data=$2 out=$3
rm -rf "$out" && mkdir -p "$out"
. "$(dirname "$0")/../support/scenario_lib.sh"

# NAME, EXPECTED PAUSE OPENINGS, input lines ("|" between them)
cases=(
  "esc_closes_pause|1|300 tap escape|400 key_down escape|430 key_up escape"
  "p_closes_pause|1|300 tap p|400 key_down p|440 key_up p"
  "esc_closes_report_menu|0|300 tap r|400 key_down escape|440 key_up escape"
  "released_esc_opens_again|2|300 tap escape|400 key_down escape|430 key_up escape|500 tap escape"
  "category_held_as_menu_opens|0|290 key_down 2|300 tap r|340 key_up 2|400 tap escape"
)
for c in "${cases[@]}"; do
  IFS='|' read -r name want lines <<<"$c"
  tr '|' '\n' <<<"$lines" >"$out/$name.txt"
  "$bin" --headless --data-root "$data" --user-dir "$out/$name.user" --seed 5 --frames 700 \
    --shift russian_town --input "$out/$name.txt" --trace "$out/$name.trace" 2>"$out/$name.stderr"
  got=$(grep -c ' popup_opened name=pause$' "$out/$name.trace" || true)
  [ "$got" = "$want" ] || fail "$name: the pause opened $got times, not $want"
done
grep -q ' popup_opened name=report_menu$' "$out/category_held_as_menu_opens.trace" || fail "the report menu never opened"
! grep -q ' report_sent ' "$out/category_held_as_menu_opens.trace" || fail "a key held as the report menu opened sent a report"

# The first night's first hint, closed with Esc held: the pause stays shut.
mkdir -p "$out/hint.user"
printf '[game]\nlanguage="eng"\nlanguage_selected=true\nfirst_night=true\n\n[start]\nlanguage=true\n' \
  >"$out/hint.user/cgamedata3.cfg"
printf '%s\n' "300 key_down escape" "340 key_up escape" >"$out/hint.txt"
"$bin" --headless --data-root "$data" --user-dir "$out/hint.user" --seed 5 --frames 500 \
  --shift russian_town --input "$out/hint.txt" --trace "$out/hint.trace" 2>"$out/hint.stderr"
grep -q ' popup_closed name=hint$' "$out/hint.trace" || fail "the hint was not closed by Esc"
! grep -q ' popup_opened name=pause$' "$out/hint.trace" || fail "Esc held to close the hint opened the pause"
echo ok
