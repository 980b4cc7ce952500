#pragma once
// BuildSettings: what this build of the game was configured with (the CMake
// settings WATCHPOST_FLAVOUR_TAGS, the install layout, the version and the names the desktop knows the game by), and the notation of
// flavour tag lists that the setting shares with `--tags`.

#include <set>
#include <string>

namespace platform::build {

/// "releasef,release_a" -> {"releasef", "release_a"}; "" and "none" -> no tag.
std::set<std::string> parse_flavour_tags(const std::string& list);

/// The flavour tags the build carries: "releasef" in the build a player starts, none in tests.
std::set<std::string> flavour_tags();

/// Where an installed game's data root lies, relative to the folder of its binary
/// ("../share/watchpost" in the usual layout).
std::string data_root_from_binary();

/// The game's version, the CMake project's ("1.0.0").
std::string version();

/// The id of the desktop entry and the metainfo ("org.watchpost.Watchpost").
std::string app_id();
/// The window's class, the desktop entry's StartupWMClass ("watchpost").
std::string window_class();

}  // namespace platform::build
