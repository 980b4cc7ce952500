#include "platform/os/FileSystem.hpp"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string_view>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif
#include <fcntl.h>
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

bool write_file_atomic(const std::string& path, const std::string& data) {
    const std::string tmp = path + ".tmp";
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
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

}  // namespace platform::fs
