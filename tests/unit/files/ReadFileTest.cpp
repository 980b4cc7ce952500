// Reading a whole file takes only a regular file, and only up to its cap: a
// FIFO or a device is refused at once (never waited on, never read for ever),
// and a file above the cap is refused before it is read.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "platform/os/FileSystem.hpp"
#include "support/TestProgram.hpp"

namespace {

namespace fs = platform::fs;

// A file of that size whose bytes are never written (a sparse file).
void sparse_file(const std::string& path, std::uintmax_t size) {
    std::ofstream{path};
    std::filesystem::resize_file(path, size);
}

TEST(ReadFile, TakesOnlyRegularFilesUpToTheirCap) {
    test::TempDir dir;
    ASSERT_EQ(::mkfifo(dir.file("fifo").c_str(), 0644), 0);
    std::ofstream(dir.file("small.txt")) << "\xEF\xBB\xBFkept";
    sparse_file(dir.file("big.ini"), fs::MAX_TEXT_FILE_BYTES + 1);
    sparse_file(dir.file("huge.ogg"), fs::MAX_FILE_BYTES + 1);

    struct Case {
        std::string path;
        bool text;
        const char* why;
    };
    const Case cases[] = {
        {dir.file("fifo"), false, "is not a regular file"},
        {dir.file("fifo"), true, "is not a regular file"},
        {dir.str(), true, "is not a regular file"},
        {"/dev/zero", false, "is not a regular file"},
        {dir.file("missing"), false, "cannot be opened"},
        {dir.file("big.ini"), true, "is larger than the 16 MiB a file may have"},
        {dir.file("huge.ogg"), false, "is larger than the 256 MiB a file may have"},
    };
    for (const Case& c : cases) {
        std::string why;
        EXPECT_EQ(c.text ? fs::read_text_file(c.path, &why) : fs::read_file(c.path, &why), std::nullopt) << c.path;
        EXPECT_EQ(why, c.why) << c.path;
    }
    // Below its cap a text file is read whole; the big one is an ordinary file to read_file.
    EXPECT_EQ(fs::read_text_file(dir.file("small.txt")), "kept");
    EXPECT_EQ(fs::read_file(dir.file("big.ini"))->size(), fs::MAX_TEXT_FILE_BYTES + 1);
}

}  // namespace
