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
