#pragma once
// FileSystem: every file the program touches goes through here, so the web
// build can keep the user folder in the browser's persistent storage.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace platform::fs {

/// The most read_file takes: far above any picture or sound the game ships (2 MB).
inline constexpr std::size_t MAX_FILE_BYTES = std::size_t{256} << 20;
/// The most read_text_file takes: far above any data, layout, object, save or script file (6 KB).
inline constexpr std::size_t MAX_TEXT_FILE_BYTES = std::size_t{16} << 20;

/// Whole file as bytes, or nullopt when it cannot be read. Only a regular file is read (a
/// FIFO or a device is refused at once, never waited on), and only up to max_bytes. `why`
/// (optional) receives the reason of a refusal, e.g. "is not a regular file".
std::optional<std::string> read_file(const std::string& path, std::string* why = nullptr,
                                     std::size_t max_bytes = MAX_FILE_BYTES);
/// The first `bytes` of a file (all of a shorter one) and its whole size, to judge it by
/// before it is read; the same files are refused as by read_file.
std::optional<std::string> read_file_head(const std::string& path, std::size_t bytes, std::uintmax_t& file_size,
                                          std::string* why = nullptr);
/// A text file (config, layout, script, shader, input script) as read_file, up to
/// MAX_TEXT_FILE_BYTES unless told, without the UTF-8 byte-order mark that some editors put
/// in front.
std::optional<std::string> read_text_file(const std::string& path, std::string* why = nullptr,
                                          std::size_t max_bytes = MAX_TEXT_FILE_BYTES);

/// Writes the whole file so that a crash at any moment leaves either the old
/// or the new content: temporary file in the same folder, flushed, renamed
/// over the old one. Each write has a temporary name of its own ("FILE.tmp.PID.N"), so
/// writers never share one. False (and nothing changed) on failure.
bool write_file_atomic(const std::string& path, const std::string& data);

bool exists(const std::string& path);
bool is_dir(const std::string& path);
/// Whether a file could be written at path now: a regular file that may be written, or
/// none yet in a folder that may be written.
bool can_write_file(const std::string& path);
/// Renames or moves; false on failure.
bool rename(const std::string& from, const std::string& to);
/// Removes a file (not a folder); false when it could not be removed.
bool remove_file(const std::string& path);
/// Removes a folder that is empty; false when it is not empty or could not be removed.
bool remove_empty_dir(const std::string& path);
/// Creates the folder and its parents; true when it exists afterwards.
bool make_dirs(const std::string& path);

/// What an entry is, seen without following a symbolic link.
enum class EntryKind { Missing, File, Folder, Link, Other };

struct DirEntry {
    std::string name;  ///< file or folder name, no path
    EntryKind kind = EntryKind::Other;
};
/// Entries of a folder, sorted by name, without "." and ".."; empty when it does not open.
/// A symbolic link is listed as a Link, whatever it points at.
std::vector<DirEntry> list_dir(const std::string& path);

/// True for a path of plain names below a folder ("cam0/a.png"): not absolute, no empty,
/// "." or ".." part.
bool is_plain_relative(const std::string& rel);
/// What `rel` names below `folder` (which itself may be reached through links), taken one
/// step at a time without following a link: the first link on the way gives Link; a path
/// that is not plain relative, or leads through a file, names nothing (Missing).
EntryKind kind_below(const std::string& folder, const std::string& rel);

/// Joins two path parts with exactly one "/".
std::string join(const std::string& a, const std::string& b);
/// The path without "." and "dir/.." parts ("/usr/bin/../share" -> "/usr/share").
std::string normal(const std::string& path);

/// Removes the temporary files that write_file_atomic leaves beside `path` when the
/// program dies between writing and renaming; the count removed. Only for a caller that
/// knows no one else writes `path` now (see FileLock).
int remove_stale_temporaries(const std::string& path);
/// The same for every file of `folder`: its temporary files, of whatever file, are removed.
int remove_stale_temporaries_in(const std::string& folder);

/// Whether what is written into the user folder outlives this run. A web page's browser may
/// give it no storage (it lasts the visit) or refuse to store it for now (a full quota).
enum class UserFolderKeeping { Kept, ForTheVisit, Failing };
UserFolderKeeping user_folder_keeping();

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
