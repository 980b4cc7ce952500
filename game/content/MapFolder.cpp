/*
 * Decides whether a path or directory entry of a map folder may be used, and logs a warning for
 * most refusals. The two path checks share one routine that first judges the path as text, then
 * asks the file system what is really there, and compares that with the kind the caller wants.
 * Listed entries take a shorter route, since their kind arrives with them.
 */
#include "game/content/MapFolder.hpp"

#include "platform/core/Log.hpp"
#include "platform/resources/Utf8.hpp"

namespace game::map_folder {
namespace {

using platform::fs::EntryKind;

const char* why_ignored(EntryKind kind) {
    switch (kind) {
        case EntryKind::Link: return "a symbolic link; links in a map folder are ignored";
        case EntryKind::Folder: return "a folder where a file belongs; ignored";
        case EntryKind::File: return "a file where a folder belongs; ignored";
        default: return "not a regular file or folder; ignored";
    }
}

void warn_ignored(const std::string& where, EntryKind kind) {
    platform::log::warning(where + ": " + why_ignored(kind));
}

// The excerpt in "where" serves only the log; both checks get the full path.
bool may_use(const std::string& dir, const std::string& rel, EntryKind wanted) {
    const std::string where = platform::fs::join(dir, platform::log::excerpt(rel));
    // This test comes first, so a path such as "../x" is turned away before the disk is asked
    // about it.
    if (!platform::fs::is_plain_relative(rel)) {
        platform::log::warning(where + ": names nothing; a map's paths stay below its folder");
        return false;
    }
    const EntryKind kind = platform::fs::kind_below(dir, rel);
    if (kind == wanted) return true;
    // A missing file passes and a missing folder does not, both without a warning.
    if (kind == EntryKind::Missing) return wanted == EntryKind::File;
    warn_ignored(where, kind);
    return false;
}

}  // namespace

bool may_open(const std::string& dir, const std::string& rel) { return may_use(dir, rel, EntryKind::File); }
bool may_list(const std::string& dir, const std::string& rel) { return may_use(dir, rel, EntryKind::Folder); }

bool may_take(const std::string& folder, const platform::fs::DirEntry& entry) {
    const std::string where = platform::fs::join(folder, platform::log::excerpt(entry.name));
    if (entry.kind != EntryKind::File && entry.kind != EntryKind::Folder) {
        warn_ignored(where, entry.kind);
        return false;
    }
    // Names become keys the game writes into its records: each must be text.
    if (!platform::utf8::is_valid(entry.name)) {
        platform::log::warning(where + ": a name that is not UTF-8 text; ignored");
        return false;
    }
    return true;
}

}  // namespace game::map_folder
