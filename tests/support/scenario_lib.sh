# Shared by the scenario scripts: `. "$(dirname "$0")/../support/scenario_lib.sh"`.

fail() { echo "FAIL: $*" >&2; exit 1; }

# A save of a player past the language screen: the next start opens the main menu.
# write_save DIR [LANGUAGE] [EXTRA SECTIONS...]
write_save() {
  local dir=$1 lang=${2:-eng}
  mkdir -p "$dir"
  printf '%s' "${3:-}" >"$dir/cgamedata3.cfg"
  printf '[game]\nlanguage="%s"\nlanguage_selected=true\n\n[start]\nlanguage=true\n' "$lang" >>"$dir/cgamedata3.cfg"
}

# A fresh OUT holding a copy of the fixture data root (tests/maps) as OUT/root, and
# OUT/input.txt, a player who switches to the next camera every five seconds.
# fixture_root OUT
fixture_root() {
  rm -rf "$1" && mkdir -p "$1"
  cp -r "$(dirname "${BASH_SOURCE[0]}")/../maps" "$1/root"
  for f in $(seq 200 300 3800); do echo "$f tap d"; done > "$1/input.txt"
}

# The game's own data as OUT/root (its result screen and menus), with the fixture map MAP of
# tests/maps beside its maps.
# game_root_with_fixture_map DATA OUT MAP
game_root_with_fixture_map() {
  cp -r "$1" "$2/root"
  cp -r "$(dirname "${BASH_SOURCE[0]}")/../maps/src/maps/$3" "$2/root/src/maps/"
  sed -i "s/^\[including\]\$/&\n$3=\"$3\"/" "$2/root/src/maps/maps.ini"
}
