/*
 * Builds the package name of a map folder and the two text lines shown for its download. The lines
 * come from the player's language texts, with English wording as the fallback.
 */
#include "game/content/MapPackage.hpp"

#include <algorithm>

#include "game/core/Program.hpp"
#include "game/core/TextStore.hpp"

namespace game::map_package {

std::string name_of(const std::string& folder) {
    // "." and ".." need their own test because a dot is an allowed character: "town.v2" gives
    // "map-town.v2", while "a/b" and "my town" give "".
    const bool plain = !folder.empty() && folder != "." && folder != ".." &&
                       std::all_of(folder.begin(), folder.end(), [](unsigned char c) {
                           return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                                  c == '_' || c == '-' || c == '.';
                       });
    return plain ? "map-" + folder : "";
}

namespace {

// A line in the player's language; the English words where the texts lack it.
std::string text_or(const std::string& key, const std::string& english) {
    const std::string text = TextParser().get_text(key);
    return text == TextStore::NO_TEXT ? english : text;
}

}  // namespace

std::string progress_line(const platform::DataPackages::Progress& progress) {
    const std::string line = text_or("loading_download", "map downloading...");
    if (progress.total == 0) return line;
    // Multiplying before dividing keeps the whole-number share: 3 of 8 bytes gives 300 / 8 = 37,
    // where 3 / 8 would give 0. The cap holds the line at 100% if more arrives than the stated
    // total.
    const auto share = std::min<std::uint64_t>(100, progress.loaded * 100 / progress.total);
    return line + " " + std::to_string(share) + "%";
}

std::string failure_line() { return text_or("loading_download_failed", "the map could not be downloaded"); }

}  // namespace game::map_package
