#pragma once
// MapFolder: a map folder is the boundary of what a map may open. Map folders
// are shared between players, so their structure is outside input: nothing is
// reached through a symbolic link, nothing but a regular file is opened, and a
// path with ".." or an absolute one names nothing. The listing of a map's
// files (EngineResourceLoader::all_files_in_folder) takes entries through
// may_take; the map loader checks each folder it lists and file it opens.

#include <string>

#include "platform/os/FileSystem.hpp"

namespace game::map_folder {

/// Whether the file `rel` below the map folder `dir` (a path on disk) may be opened: a
/// regular file reached without a link, or no file at all (its loader reports it missing).
/// Anything else is named in one warning and loads nothing.
bool may_open(const std::string& dir, const std::string& rel);
/// Whether the folder `rel` below `dir` may be listed: a folder reached without a link.
/// A missing one lists as empty without a word; a link or a file is named in one warning.
bool may_list(const std::string& dir, const std::string& rel);
/// Whether the listing of `folder` (a path on disk) may take its entry: a file or a folder.
/// A link (two to ".." would list for ever, one to "/etc" would list the system's files) or
/// a special file (a FIFO stalls whoever opens it) is named in one warning; so is a name
/// that is not UTF-8 text (it would become a key in the game's records).
bool may_take(const std::string& folder, const platform::fs::DirEntry& entry);

}  // namespace game::map_folder
