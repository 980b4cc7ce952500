#include "platform/os/BuildSettings.hpp"

#include <sstream>

#include "platform/core/Blanks.hpp"

// The WATCHPOST_ settings come from platform/CMakeLists.txt,
// for this file only, so changing a setting recompiles nothing else.

namespace platform::build {

std::set<std::string> parse_flavour_tags(const std::string& list) {
    std::set<std::string> out;
    if (list == "none") return out;
    std::stringstream ss(list);
    std::string tag;
    // "releasef, release_a" means the two tags: the blanks around a comma are no part of one.
    while (std::getline(ss, tag, ','))
        if (tag = trim_blanks(tag); !tag.empty()) out.insert(tag);
    return out;
}

std::set<std::string> flavour_tags() { return parse_flavour_tags(WATCHPOST_FLAVOUR_TAGS); }

std::string data_root_from_binary() { return WATCHPOST_DATA_FROM_BINARY; }

std::string version() { return WATCHPOST_VERSION; }

std::string app_id() { return WATCHPOST_APP_ID; }

std::string window_class() { return WATCHPOST_WINDOW_CLASS; }

}  // namespace platform::build
