#pragma once
// FileSystem: every file the program touches goes through here, so the web
// build can keep the user folder in the browser's persistent storage.

#include <optional>
#include <string>
#include <vector>

namespace platform::fs {

/// Whole file as bytes, or nullopt when it cannot be read.
std::optional<std::string> read_file(const std::string& path);
/// A text file (config, layout, script, shader, input script) as read_file, without the
/// UTF-8 byte-order mark that some editors put in front.
std::optional<std::string> read_text_file(const std::string& path);

/// Writes the whole file so that a crash at any moment leaves either the old
/// or the new content: temporary file in the same folder, flushed, renamed
/// over the old one. False (and nothing changed) on failure.
bool write_file_atomic(const std::string& path, const std::string& data);

bool exists(const std::string& path);
bool is_dir(const std::string& path);
/// Renames or moves; false on failure.
bool rename(const std::string& from, const std::string& to);
/// Creates the folder and its parents; true when it exists afterwards.
bool make_dirs(const std::string& path);

struct DirEntry {
    std::string name;  ///< file or folder name, no path
    bool is_dir = false;
};
/// Entries of a folder, sorted by name, without "." and ".."; empty when it does not open.
std::vector<DirEntry> list_dir(const std::string& path);

/// Joins two path parts with exactly one "/".
std::string join(const std::string& a, const std::string& b);
/// The path without "." and "dir/.." parts ("/usr/bin/../share" -> "/usr/share").
std::string normal(const std::string& path);

}  // namespace platform::fs
