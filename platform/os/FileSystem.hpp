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
/// over the old one. Each write has a temporary name of its own ("FILE.tmp.PID.N"), so
/// writers never share one. False (and nothing changed) on failure.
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

/// Removes the temporary files that write_file_atomic leaves beside `path` when the
/// program dies between writing and renaming; the count removed. Only for a caller that
/// knows no one else writes `path` now (see FileLock).
int remove_stale_temporaries(const std::string& path);

/// An exclusive hold on a lock file for as long as the object lives. The system lets go
/// of it when the process ends, by a crash too, so no hold outlives its holder.
class FileLock {
public:
    enum class State {
        Held,           ///< this object holds the lock
        HeldByAnother,  ///< another process (or another FileLock) holds it
        Unavailable,    ///< the lock file cannot be opened or locked at all
    };
    /// Tries once, without waiting, to take the lock on `path` (created when missing).
    explicit FileLock(const std::string& path);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    State state() const { return state_; }

private:
    int fd_ = -1;
    State state_ = State::Unavailable;
};

}  // namespace platform::fs
