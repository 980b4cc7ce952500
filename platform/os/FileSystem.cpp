#include "platform/os/FileSystem.hpp"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string_view>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace platform::fs {
namespace stdfs = std::filesystem;

std::optional<std::string> read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return ss.str();
}

std::optional<std::string> read_text_file(const std::string& path) {
    static constexpr std::string_view BYTE_ORDER_MARK = "\xEF\xBB\xBF";
    auto text = read_file(path);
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
    EM_ASM(FS.syncfs(false, function(err) {}););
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

bool rename(const std::string& from, const std::string& to) {
    std::error_code ec;
    stdfs::rename(from, to, ec);
    return !ec;
}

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
        out.push_back({e.path().filename().string(), e.is_directory(ec2)});
    }
    std::sort(out.begin(), out.end(),
              [](const DirEntry& a, const DirEntry& b) { return a.name < b.name; });
    return out;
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
bool is_temporary_of(std::string_view entry, std::string_view file_name) {
    if (!entry.starts_with(file_name)) return false;
    entry.remove_prefix(file_name.size());
    if (entry == ".tmp") return true;
    if (!entry.starts_with(TEMPORARY_MARK)) return false;
    entry.remove_prefix(std::string_view(TEMPORARY_MARK).size());
    const std::size_t dot = entry.find('.');
    return dot != std::string_view::npos && all_digits(entry.substr(0, dot)) && all_digits(entry.substr(dot + 1));
}
}  // namespace

int remove_stale_temporaries(const std::string& path) {
    const stdfs::path p(path);
    const std::string dir = p.parent_path().empty() ? "." : p.parent_path().string();
    const std::string file_name = p.filename().string();
    int removed = 0;
    for (const DirEntry& e : list_dir(dir)) {
        if (e.is_dir || !is_temporary_of(e.name, file_name)) continue;
        if (::unlink(join(dir, e.name).c_str()) == 0) ++removed;
    }
    return removed;
}

FileLock::FileLock(const std::string& path) {
    fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd_ < 0) {
        state_ = State::Unavailable;
        return;
    }
#ifdef __EMSCRIPTEN__
    // A web page has its user folder to itself: the browser's storage of this page.
    state_ = State::Held;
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

}  // namespace platform::fs
