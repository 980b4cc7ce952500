# `cpack` in a build folder: the installed tree of cmake/Install.cmake as a Debian package
# (installed under /usr, its dependencies found from the binary by dpkg-shlibdeps of
# dpkg-dev) and as a .tar.gz to unpack anywhere (the game finds its data beside its binary).
# The packages a player gets are the release preset's: `cpack --config build/release/CPackConfig.cmake`.
set(CPACK_GENERATOR "DEB;TGZ")
set(CPACK_PACKAGE_NAME "watchpost")
set(CPACK_PACKAGE_VENDOR "The Watchpost developers")
set(CPACK_PACKAGE_CONTACT "The Watchpost developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "surveillance camera game: watch the night cameras, report what is wrong")
set(CPACK_PACKAGE_DESCRIPTION "You sit at a desk of surveillance cameras covering one place at night,
switch from camera to camera and look for what is wrong: things that
appear, vanish, move or change, sounds where there should be none, an
intruder, a broken picture. Report each anomaly by its category and
survive the six-minute shift. Two places to watch, in English and
Russian; keyboard, mouse and game pads.")
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_CHECKSUM SHA256)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION "games")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)

include(CPack)
