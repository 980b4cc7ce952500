#!/usr/bin/env bash
# A shift whose course the first night's hints, a pause, a pause by the lost
# focus and a "Leave the shift?" question changed replays to the same shift:
# the same trace, the same time, fixed and appeared. It is a new player's first
# shift (a fresh user folder, the language screen, then a code in the setup),
# watched by a player whose hints are spent and whose options say neither to
# pause nor to ask. A shift without hints, watched while the hints are armed,
# shows none. Watching writes nothing into the save (the hints stay armed), and
# a replay written without its hint and option lines, which are optional, still plays.
set -euo pipefail
bin=$1 data=$2 out=$3
here=$(cd "$(dirname "$0")/.." && pwd)
. "$here/support/scenario_lib.sh"
rm -rf "$out" && mkdir -p "$out"
rules=(--rule fast_time=true --rule anomaly_chance_to_show=100 --rule fast_pending_time=true)

# The desk's input from the shift's start at $1: hints dismissed as they come, camera
# switches and reports, Esc twice (a pause), the focus lost and the pause resumed, the
# Menu button answered "No"; then, paused, "Ask before leaving" turned off in the comfort
# options, and the Menu button leaves at once.
desk_input() {
  python3 - "$1" <<'PY'
import random, sys
base, rng = int(sys.argv[1]), random.Random(5)
events = [(f, "click name:ok") for f in range(250, 15500, 120)]
keys = ["a", "d", "r", "space"] + [str(i) for i in range(1, 8)]
events += [(f, f"tap {rng.choice(keys)}") for f in range(300, 15500, 47) if not 8800 < f < 9700]
events += [(3000, "tap escape"), (3200, "tap escape"),
           (5000, "focus_out"), (5030, "focus_in"), (5200, "click key:pause_resume"),
           (7000, "click key:back_to_menu"), (7100, "click key:confirm_no"),
           (9000, "tap escape"), (9060, "click key:opt_game"), (9120, "click key:go_comfort"),
           (9180, "click menus/options_comfort/panel/options/ask_before_leaving/value"), (9240, "click key:close"), (9300, "click key:close"),
           (9360, "click key:pause_resume"), (9600, "click key:back_to_menu")]
for f, e in sorted(events):
    print(base + f, e)
PY
}
# The shift of NAME's trace up to the main menu it was left for, without what only the
# played run has: the save that spends the hints, and the script's clicks on a hint that
# was not there.
shift_of() {
  python3 "$here/support/shift_trace.py" "$out/$1.trace" | grep -v -E '^[0-9]+ (save|input_missed)( |$)' |
    sed '/ screen name=menu$/q' >"$out/$1.shift"
}
run() {  # run NAME INPUT ARGS...
  local name=$1 input=$2
  shift 2
  "$bin" --headless --data-root "$data" --user-dir "$out/$name" --frames 18500 --input "$input" \
    --trace "$out/$name.trace" "$@" 2>"$out/$name.stderr" || fail "$name exited $?"
  shift_of "$name"
}
watch() {  # watch NAME REPLAY: plays it in the folder NAME, whose save must stay as it is
  cp "$out/$1/cgamedata3.cfg" "$out/$1.save"
  "$bin" --headless --data-root "$data" --user-dir "$out/$1" --replay "$2" --trace "$out/$1.trace" \
    2>"$out/$1.stderr" || fail "$1: the replay exited $?"
  shift_of "$1"
  local recorded
  recorded=$(sed -n 's/^result //p' "$2")
  grep -q " replay_end same=true result=\"$recorded\" " "$out/$1.trace" ||
    fail "$1: recorded \"$recorded\", $(grep ' replay_end ' "$out/$1.trace")"
  cmp -s "$out/$1.save" "$out/$1/cgamedata3.cfg" || fail "$1: watching changed the save: $(diff "$out/$1.save" "$out/$1/cgamedata3.cfg")"
}
# The save of the player of folder $1 with its [game] and [options] values set as given.
save_with() {  # save_with FROM TO KEY=VALUE...
  local from=$1 to=$2
  shift 2
  mkdir -p "$out/$to"
  python3 - "$out/$from/cgamedata3.cfg" "$out/$to/cgamedata3.cfg" "$@" <<'PY'
import re, sys
text = open(sys.argv[1]).read()
for pair in sys.argv[3:]:
    key, value = pair.split("=")
    section = "options" if key in ("ask_before_leaving", "pause_on_focus_loss") else "game"
    text = re.sub(rf"(?m)^{key}=.*\n", "", text)
    if f"[{section}]" not in text:
        text += f"\n[{section}]\n"
    text = text.replace(f"[{section}]\n", f"[{section}]\n{key}={value}\n", 1)
open(sys.argv[2], "w").write(text)
PY
}

# The new player: the language screen arms the hints; the setup takes the code of the shift.
mkdir -p "$out/code"
"$bin" --headless --data-root "$data" --user-dir "$out/code" --seed 23 --frames 3 --shift russian_town "${rules[@]}" \
  --trace "$out/code.trace" 2>/dev/null
code=$(grep -m1 ' shift_start ' "$out/code.trace" | sed 's/.* code=//')
{ printf '200 click name:eng\n500 click key:play\n560 click key:play\n620 click name:edit\n630 text %s\n640 click key:setup_start\n' "$code"
  desk_input 674; } >"$out/first.input"
run first "$out/first.input"
grep -q '^674 shift_start ' "$out/first.trace" || fail "the first shift did not start from the setup at 674"
[ "$(grep -c ' first_night_hint ' "$out/first.shift")" -eq 3 ] || fail "the first shift did not show the three hints"
for by in hint pause_menu focus confirm; do
  grep -q " shift_paused by=$by$" "$out/first.shift" || fail "nothing paused the first shift by $by"
done
tail -n 1 "$out/first.shift" | grep -q ' screen name=menu$' || fail "the first shift was not left for the menu"
grep -q '^result left time=[0-9]:[0-9][0-9] fixed=[0-9]* appeared=[1-9]' "$out/first/replays/last.replay" ||
  fail "the first shift's replay: $(grep '^result ' "$out/first/replays/last.replay")"
grep -q '^first_night true$' "$out/first/replays/last.replay" || fail "the replay does not keep the hints"
grep -q '^first_night=false$' "$out/first/cgamedata3.cfg" || fail "the first shift did not spend the hints"

save_with first spent ask_before_leaving=false pause_on_focus_loss=false
watch spent "$out/first/replays/last.replay"
diff "$out/first.shift" "$out/spent.shift" >&2 || fail "the replay of the first shift went another way"

# A shift without hints, watched by a player whose hints are armed ("How to play").
desk_input 1 >"$out/plain.input"
run plain "$out/plain.input" --seed 23 --shift russian_town "${rules[@]}"
! grep -q ' first_night_hint ' "$out/plain.trace" || fail "the plain shift showed hints"
save_with first armed first_night=true ask_before_leaving=true
watch armed "$out/plain/replays/last.replay"
diff "$out/plain.shift" "$out/armed.shift" >&2 || fail "the replay watched with the hints armed went another way"

# A replay without its hint and option lines: no hints, the watcher's options (here those
# it was played with; the first player turned one off since).
sed -e '/^first_night /d' -e '/^option /d' "$out/plain/replays/last.replay" >"$out/bare.replay"
save_with first bare ask_before_leaving=true
watch bare "$out/bare.replay"
diff "$out/plain.shift" "$out/bare.shift" >&2 || fail "the replay without hint and option lines went another way"
echo ok
