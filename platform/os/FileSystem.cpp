#include "platform/os/FileSystem.hpp"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string_view>
#include <utility>

#ifdef __EMSCRIPTEN__
// web/user_storage.js: stores the user folder in the browser, one sync at a time, from the
// one tab of the browser that writes it.
extern "C" void watchpost_user_file_written();
extern "C" int watchpost_user_folder_ours();
extern "C" int watchpost_user_folder_keeping();
#endif
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::fs {
namespace stdfs = std::filesystem;

namespace {

// Closes a descriptor when it goes out of scope.
struct Descriptor {
    int fd;
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
};

EntryKind kind_of(mode_t mode) {
    if (S_ISREG(mode)) return EntryKind::File;
    if (S_ISDIR(mode)) return EntryKind::Folder;
    if (S_ISLNK(mode)) return EntryKind::Link;
    return EntryKind::Other;
}

std::string size_text(std::size_t bytes) { return std::to_string(bytes >> 20) + " MiB"; }

}  // namespace

namespace {
// Opens a regular file for reading, never waiting: a FIFO or a device answers at once
// instead of stalling. -1 and *why the reason when it is none.
int open_regular(const std::string& path, struct stat& st, std::string* why) {
    Descriptor file{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)};
    const char* reason = file.fd < 0 ? "cannot be opened"
                       : ::fstat(file.fd, &st) != 0 || !S_ISREG(st.st_mode) ? "is not a regular file" : nullptr;
    if (reason) {
        if (why) *why = reason;
        return -1;
    }
    return std::exchange(file.fd, -1);
}

// Reads from the file's position on into out, to its end or until out holds `most` bytes;
// false on a read error.
bool read_into(int fd, std::string& out, std::size_t most) {
    char block[1 << 16];
    while (out.size() < most) {
        const ssize_t n = ::read(fd, block, std::min(sizeof block, most - out.size()));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) return true;
        out.append(block, static_cast<std::size_t>(n));
    }
    return true;
}
}  // namespace

std::optional<std::string> read_file(const std::string& path, std::string* why, std::size_t max_bytes) {
    auto refuse = [why](const std::string& reason) -> std::optional<std::string> {
        if (why) *why = reason;
        return std::nullopt;
    };
    struct stat st {};
    const Descriptor file{open_regular(path, st, why)};
    if (file.fd < 0) return std::nullopt;
    const std::string too_large = "is larger than the " + size_text(max_bytes) + " a file may have";
    if (static_cast<std::uintmax_t>(st.st_size) > max_bytes) return refuse(too_large);
    std::string out;
    out.reserve(static_cast<std::size_t>(st.st_size));
    // A file that grows while it is read is held to the same limit.
    if (!read_into(file.fd, out, max_bytes + 1)) return refuse("cannot be read");
    if (out.size() > max_bytes) return refuse(too_large);
    return out;
}

std::optional<std::string> read_file_head(const std::string& path, std::size_t bytes, std::uintmax_t& file_size,
                                          std::string* why) {
    struct stat st {};
    const Descriptor file{open_regular(path, st, why)};
    if (file.fd < 0) return std::nullopt;
    file_size = static_cast<std::uintmax_t>(st.st_size);
    std::string out;
    if (read_into(file.fd, out, bytes)) return out;
    if (why) *why = "cannot be read";
    return std::nullopt;
}

std::optional<std::string> read_text_file(const std::string& path, std::string* why, std::size_t max_bytes) {
    static constexpr std::string_view BYTE_ORDER_MARK = "\xEF\xBB\xBF";
    auto text = read_file(path, why, max_bytes);
    if (text && text->starts_with(BYTE_ORDER_MARK)) text->erase(0, BYTE_ORDER_MARK.size());
    return text;
}

namespace {
constexpr const char* TEMPORARY_MARK = ".tmp.";

// A name of our own beside the file: two writers (two games on one user folder, two
// threads) never share a temporary file, so neither can tear the other's.
int open_own_temporary(const std::string& path, std::string& tmp) {
    static std::atomic<unsigned long> counter{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        tmp = path + TEMPORARY_MARK + std::to_string(::getpid()) + "." + std::to_string(counter++);
        // O_EXCL: a leftover of a crashed run under a reused process id is never written into.
        int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}
}  // namespace

bool write_file_atomic(const std::string& path, const std::string& data) {
    std::string tmp;
    int fd = open_own_temporary(path, tmp);
    if (fd < 0) return false;
    std::size_t done = 0;
    while (done < data.size()) {
        ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n <= 0) {
            ::close(fd);
            ::unlink(tmp.c_str());
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    // The data must be on disk before the rename makes it the file.
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        ::unlink(tmp.c_str());
        return false;
    }
    if (std::rename(tmp.c_str(), path.c_str()) != 0) {
        ::unlink(tmp.c_str());
        return false;
    }
#ifdef __EMSCRIPTEN__
    // In a web page the user folder lives in the browser's storage: write it through.
    watchpost_user_file_written();
#else
    // Make the rename itself durable.
    const std::string dir = stdfs::path(path).parent_path().string();
    int dfd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
#endif
    return true;
}

bool exists(const std::string& path) {
    std::error_code ec;
    return stdfs::exists(path, ec);
}

bool is_dir(const std::string& path) {
    std::error_code ec;
    return stdfs::is_directory(path, ec);
}

bool can_write_file(const std::string& path) {
    std::error_code ec;
    const auto st = stdfs::status(path, ec);
    if (stdfs::exists(st)) return stdfs::is_regular_file(st) && ::access(path.c_str(), W_OK) == 0;
    std::string dir = stdfs::path(path).parent_path().string();
    if (dir.empty()) dir = ".";
    return is_dir(dir) && ::access(dir.c_str(), W_OK | X_OK) == 0;
}

bool rename(const std::string& from, const std::string& to) {
    std::error_code ec;
    stdfs::rename(from, to, ec);
    return !ec;
}

bool remove_file(const std::string& path) { return ::unlink(path.c_str()) == 0; }

bool remove_empty_dir(const std::string& path) { return ::rmdir(path.c_str()) == 0; }

bool make_dirs(const std::string& path) {
    std::error_code ec;
    stdfs::create_directories(path, ec);
    return stdfs::is_directory(path, ec);
}

std::vector<DirEntry> list_dir(const std::string& path) {
    std::vector<DirEntry> out;
    std::error_code ec;
    stdfs::directory_iterator it(path, ec);
    if (ec) return out;
    for (const auto& e : it) {
        std::error_code ec2;
        const auto type = e.symlink_status(ec2).type();
        EntryKind kind = EntryKind::Other;
        if (type == stdfs::file_type::regular) kind = EntryKind::File;
        if (type == stdfs::file_type::directory) kind = EntryKind::Folder;
        if (type == stdfs::file_type::symlink) kind = EntryKind::Link;
        out.push_back({e.path().filename().string(), kind});
    }
    std::sort(out.begin(), out.end(),
              [](const DirEntry& a, const DirEntry& b) { return a.name < b.name; });
    return out;
}

bool is_plain_relative(const std::string& rel) {
    if (rel.empty() || rel.find('\0') != std::string::npos) return false;
    std::size_t start = 0;
    for (;;) {
        const std::size_t slash = rel.find('/', start);
        const std::string_view part = std::string_view(rel).substr(start, slash - start);
        if (part.empty() || part == "." || part == "..") return false;
        if (slash == std::string::npos) return true;
        start = slash + 1;
    }
}

EntryKind kind_below(const std::string& folder, const std::string& rel) {
    if (!is_plain_relative(rel)) return EntryKind::Missing;
    Descriptor dir{::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
    if (dir.fd < 0) return EntryKind::Missing;
    std::size_t start = 0;
    for (;;) {
        const std::size_t slash = rel.find('/', start);
        const std::string part = rel.substr(start, slash - start);
        struct stat st {};
        if (::fstatat(dir.fd, part.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return EntryKind::Missing;
        const EntryKind kind = kind_of(st.st_mode);
        if (slash == std::string::npos || kind == EntryKind::Link) return kind;
        if (kind != EntryKind::Folder) return EntryKind::Missing;
        // O_NOFOLLOW: a folder swapped for a link since the look is not entered either.
        Descriptor next{::openat(dir.fd, part.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC)};
        if (next.fd < 0) return errno == ELOOP ? EntryKind::Link : EntryKind::Missing;
        std::swap(dir.fd, next.fd);
        start = slash + 1;
    }
}

std::string normal(const std::string& path) { return stdfs::path(path).lexically_normal().string(); }

std::string join(const std::string& a, const std::string& b) {
    if (a.empty()) return b;
    if (b.empty()) return a;
    const bool a_slash = a.back() == '/';
    const bool b_slash = b.front() == '/';
    if (a_slash && b_slash) return a + b.substr(1);
    if (a_slash || b_slash) return a + b;
    return a + "/" + b;
}

namespace {
bool all_digits(std::string_view s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// "NAME.tmp.PID.N" as write_file_atomic names them, and "NAME.tmp", the one name that
// earlier builds of the game shared between all writers.
// What write_file_atomic puts after a file's name: ".tmp" (of older builds) or the mark,
// a process id and a count.
bool is_temporary_suffix(std::string_view rest) {
    if (rest == ".tmp") return true;
    if (!rest.starts_with(TEMPORARY_MARK)) return false;
    rest.remove_prefix(std::string_view(TEMPORARY_MARK).size());
    const std::size_t dot = rest.find('.');
    return dot != std::string_view::npos && all_digits(rest.substr(0, dot)) && all_digits(rest.substr(dot + 1));
}

bool is_temporary_of(std::string_view entry, std::string_view file_name) {
    return entry.starts_with(file_name) && is_temporary_suffix(entry.substr(file_name.size()));
}

bool is_temporary(std::string_view entry) {
    const std::size_t mark = entry.rfind(TEMPORARY_MARK);
    return mark != std::string_view::npos && mark > 0 && is_temporary_suffix(entry.substr(mark));
}

int remove_files_where(const std::string& dir, const std::function<bool(const std::string&)>& stale) {
    int removed = 0;
    for (const DirEntry& e : list_dir(dir)) {
        if (e.kind != EntryKind::File || !stale(e.name)) continue;
        if (::unlink(join(dir, e.name).c_str()) == 0) ++removed;
    }
    return removed;
}
}  // namespace

int remove_stale_temporaries(const std::string& path) {
    const stdfs::path p(path);
    const std::string dir = p.parent_path().empty() ? "." : p.parent_path().string();
    const std::string file_name = p.filename().string();
    return remove_files_where(dir, [&](const std::string& name) { return is_temporary_of(name, file_name); });
}

int remove_stale_temporaries_in(const std::string& folder) {
    return remove_files_where(folder, [](const std::string& name) { return is_temporary(name); });
}

FileLock::FileLock(const std::string& path) {
    fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd_ < 0) {
        state_ = State::Unavailable;
        return;
    }
#ifdef __EMSCRIPTEN__
    // A web page's user folder is the browser's storage of the page, which one tab at a
    // time writes: a second tab of the game counts as a second game.
    state_ = watchpost_user_folder_ours() ? State::Held : State::HeldByAnother;
#else
    if (::flock(fd_, LOCK_EX | LOCK_NB) == 0)
        state_ = State::Held;
    else
        state_ = errno == EWOULDBLOCK ? State::HeldByAnother : State::Unavailable;
#endif
}

FileLock::~FileLock() {
    // Closing lets go of the lock; the lock file itself stays, as deleting it would let two
    // holders lock two different files of one name.
    if (fd_ >= 0) ::close(fd_);
}

UserFolderKeeping user_folder_keeping() {
#ifdef __EMSCRIPTEN__
    switch (watchpost_user_folder_keeping()) {
    case 1: return UserFolderKeeping::ForTheVisit;
    case 2: return UserFolderKeeping::Failing;
    default: return UserFolderKeeping::Kept;
    }
#else
    return UserFolderKeeping::Kept;
#endif
}

}  // namespace platform::fs
