#!/usr/bin/env bash
# `cpack` of this build: a Debian package and a .tar.gz of the installed tree. The
# package's control fields are right (its version the game's own, its dependencies found
# from the binary and all present on this machine, as a clean machine of this kind
# gets them with `apt-get install ./watchpost_*.deb`), it holds the game where Debian
# keeps it, dpkg installs it (into a scratch root, not the machine's own), and the game
# from either package starts headless without a logged error and finds its data beside
# its binary.
set -euo pipefail
bin=$1 data=$2 out=$3
. "$(dirname "$0")/../support/scenario_lib.sh"
rm -rf "$out" && mkdir -p "$out/elsewhere"
build=$(dirname "$bin")
for tool in cpack dpkg-deb dpkg-shlibdeps; do command -v "$tool" >/dev/null || fail "$tool missing (scripts/deps)"; done
cpack --config "$build/CPackConfig.cmake" -B "$out/packages" >"$out/cpack.txt" 2>&1 || fail "cpack: $(cat "$out/cpack.txt")"
version=$("$bin" --version | sed -n 's/^watchpost //p')
[ -n "$version" ] || fail "--version printed $("$bin" --version)"
deb=$out/packages/watchpost_${version}_$(dpkg --print-architecture).deb
tgz=$(ls "$out"/packages/watchpost-"$version"-*.tar.gz 2>/dev/null | head -1)
[ -f "$deb" ] || fail "no $deb: $(ls "$out/packages")"
[ -f "$tgz" ] || fail "no .tar.gz: $(ls "$out/packages")"

# The control fields.
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = watchpost ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version $(field Version) is not the game's $version"
[ "$(field Section)" = games ] || fail "Section: $(field Section)"
depends=$(field Depends)
for lib in libsdl2-2.0-0 liblua5.4-0 libpng16-16 libfreetype6 libvorbisfile3 libgles2 libc6; do
  [[ ", $depends," == *", $lib"[\ ,]* ]] || fail "Depends lacks $lib: $depends"
done
# Every dependency is satisfied here: dpkg -i would take the package.
IFS=',' read -ra wanted <<<"$depends"
for want in "${wanted[@]}"; do
  name=$(echo "$want" | awk '{print $1}')
  [ "$(dpkg-query -W -f='${Status}' "$name" 2>/dev/null)" = "install ok installed" ] || fail "dependency $want is not installed"
  if [[ "$want" =~ \((\>=|=|\<=|\>\>|\<\<)\ ([^\)]*)\) ]]; then
    dpkg --compare-versions "$(dpkg-query -W -f='${Version}' "$name")" "${BASH_REMATCH[1]}" "${BASH_REMATCH[2]}" ||
      fail "dependency $want: $(dpkg-query -W -f='${Version}' "$name") is installed"
  fi
done

# The contents, where Debian keeps them.
dpkg-deb -c "$deb" | awk '{print $6}' >"$out/contents.txt"
for path in ./usr/bin/watchpost ./usr/share/watchpost/project.ini ./usr/share/watchpost/engine/window_icon.png \
            ./usr/share/applications/org.watchpost.Watchpost.desktop \
            ./usr/share/metainfo/org.watchpost.Watchpost.metainfo.xml \
            ./usr/share/icons/hicolor/256x256/apps/org.watchpost.Watchpost.png \
            ./usr/share/icons/hicolor/scalable/apps/org.watchpost.Watchpost.svg; do
  grep -qxF "$path" "$out/contents.txt" || fail "the package lacks $path"
done

# The game from either package: its version, and a start from another folder.
started_from() {  # name, binary
  local name=$1 game=$2
  [ "$("$game" --version)" = "watchpost $version" ] || fail "$name: --version printed $("$game" --version)"
  (cd "$out/elsewhere" && XDG_DATA_HOME="$out/$name.home" "$game" --headless --frames 30 --trace "$out/$name.trace" \
     --dump "$out/$name.json" 2>"$out/$name.log") || fail "$name: exit code $?"
  grep -q '^0 screen name=start$' "$out/$name.trace" || fail "$name: the first screen did not come up"
  ! grep -q '^\[error\]' "$out/$name.log" || fail "$name: logged errors: $(grep '^\[error\]' "$out/$name.log")"
  grep -o '"data_root": "[^"]*"' "$out/$name.json" | cut -d'"' -f4
}
# dpkg installs it into a scratch root of its own (as root; otherwise it is unpacked): the
# libraries it needs are this machine's, checked above, so the scratch root goes without.
if [ "$(id -u)" -eq 0 ]; then
  mkdir -p "$out/root/var/lib/dpkg/updates" "$out/root/var/lib/dpkg/info"
  touch "$out/root/var/lib/dpkg/status"
  dpkg --root="$out/root" --force-depends --force-script-chrootless -i "$deb" >"$out/dpkg.txt" 2>&1 ||
    fail "dpkg -i failed: $(cat "$out/dpkg.txt")"
  [ "$(dpkg --root="$out/root" -s watchpost | sed -n 's/^Status: //p')" = "install ok installed" ] ||
    fail "dpkg does not count the package installed"
else
  dpkg-deb -x "$deb" "$out/root"
fi
[ "$(started_from deb "$out/root/usr/bin/watchpost")" = "$out/root/usr/share/watchpost" ] ||
  fail "the game from the .deb did not use its own data"
mkdir -p "$out/unpacked" && tar -xzf "$tgz" -C "$out/unpacked"
top=$(ls "$out/unpacked")
[ "$(started_from tgz "$out/unpacked/$top/bin/watchpost")" = "$out/unpacked/$top/share/watchpost" ] ||
  fail "the game from the .tar.gz did not use its own data"
echo ok
