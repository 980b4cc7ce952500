#pragma once
// MapPackage: in the web page a map's pictures, sounds, objects and scripts are a
// data package of their own ("map-<folder>"), fetched when the map is chosen; its
// icon travels with the start of the page, as the play menu shows it. These are
// the names and the progress lines of that fetch.

#include <string>

#include "platform/os/DataPackages.hpp"

namespace game::map_package {

/// "russian_town" -> "map-russian_town". A folder that is not one plain name (a path,
/// "..", a character a web address would have to escape) has no package: "".
std::string name_of(const std::string& folder);

/// The loading screen's line for a fetch under way: "map downloading... 42%" in the
/// player's language; the share is left out while the size is unknown.
std::string progress_line(const platform::DataPackages::Progress& progress);

/// The loading screen's line when the fetch failed, above its Retry and Main menu.
std::string failure_line();

}  // namespace game::map_package
