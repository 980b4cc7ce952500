#!/usr/bin/env bash
# `cmake --install` of this build into a temporary prefix: the binary, the data
# root, the desktop entry, the metainfo and the icon sizes in their places, both
# files valid, and the installed game, started from another folder without
# --data-root, finds its data, reaches its first screen without a logged error
# and saves in the per-user folder. --data-root still overrides; the build
# tree's binary started from the source folder still finds ./data.
set -euo pipefail
bin=$1 data=$2 out=$3
rm -rf "$out" && mkdir -p "$out/elsewhere"
fail() { echo "FAIL: $*" >&2; exit 1; }
prefix=$out/prefix id=org.watchpost.Watchpost
# The binary is built at the top of the build tree.
cmake --install "$(dirname "$bin")" --prefix "$prefix" >"$out/install.txt" || fail "install failed"

png_size() { od -An -tu1 -j16 -N8 "$1" | awk '{ print $3 * 256 + $4 "x" $7 * 256 + $8 }'; }
[ -x "$prefix/bin/watchpost" ] || fail "no bin/watchpost"
[ -f "$prefix/share/watchpost/project.ini" ] || fail "no data root in share/watchpost"
diff -rq "$data" "$prefix/share/watchpost" >/dev/null || fail "share/watchpost is not the whole data folder"
for n in 16 24 32 48 64 128 256 512; do
  icon=$prefix/share/icons/hicolor/${n}x$n/apps/$id.png
  [ -f "$icon" ] || fail "no ${n}x$n icon"
  [ "$(png_size "$icon")" = "${n}x$n" ] || fail "the ${n}x$n icon is $(png_size "$icon")"
done
[ -f "$prefix/share/icons/hicolor/scalable/apps/$id.svg" ] || fail "no scalable icon"
desktop-file-validate "$prefix/share/applications/$id.desktop" || fail "desktop entry not valid"
appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml" >"$out/metainfo.txt" ||
  fail "metainfo not valid: $(cat "$out/metainfo.txt")"
# The tree as a software centre reads it: the metainfo's launchable desktop entry is there.
appstreamcli validate-tree --no-net "$prefix" >"$out/tree.txt" || fail "installed tree not valid: $(cat "$out/tree.txt")"

# A run of N frames from a folder; its log, trace and dump go to $out/NAME.*
run_from() {
  local dir=$1 name=$2
  shift 2
  (cd "$dir" && XDG_DATA_HOME="$out/xdg" "$@" --headless --frames 30 --trace "$out/$name.trace" \
     --dump "$out/$name.json" 2>"$out/$name.log") || fail "$name: exit code $?"
}
data_root_of() { grep -o '"data_root": "[^"]*"' "$out/$1.json" | cut -d'"' -f4; }
started_clean() {
  grep -q '^0 screen name=start$' "$out/$1.trace" || fail "$1: the first screen did not come up"
  ! grep -q '^\[error\]' "$out/$1.log" || fail "$1: logged errors: $(grep '^\[error\]' "$out/$1.log")"
}

run_from "$out/elsewhere" installed "$prefix/bin/watchpost"
started_clean installed
[ "$(data_root_of installed)" = "$prefix/share/watchpost" ] || fail "installed game used $(data_root_of installed)"
[ -f "$out/xdg/watchpost/cgamedata3.cfg" ] || fail "no save in the per-user folder"

# Through a link elsewhere (a player's ~/bin) it is the same installed game.
ln -s "$prefix/bin/watchpost" "$out/elsewhere/watchpost"
run_from "$out/elsewhere" linked ./watchpost
started_clean linked
[ "$(data_root_of linked)" = "$prefix/share/watchpost" ] || fail "linked game used $(data_root_of linked)"

run_from "$out/elsewhere" overridden "$prefix/bin/watchpost" --data-root "$data"
started_clean overridden
[ "$(data_root_of overridden)" = "$data" ] || fail "--data-root $data gave $(data_root_of overridden)"

run_from "$data/.." build_tree "$bin"
started_clean build_tree
[ "$(data_root_of build_tree)" = data ] || fail "build tree's game used $(data_root_of build_tree)"
echo ok
