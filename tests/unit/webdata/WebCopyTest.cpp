// tools/web-data, the web page's copy of the data root: every file lands in the
// package its place asks for, nothing is lost or added, each map's package keeps
// within the page's budget, and the game's own decoders read every copy as the
// same picture or sound it was.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <set>

#include "platform/core/Log.hpp"
#include "platform/os/FileSystem.hpp"
#include "platform/resources/Image.hpp"
#include "platform/resources/Sound.hpp"
#include "support/TestProgram.hpp"

namespace {

namespace fs = std::filesystem;

const std::string TOOL = std::string(WATCHPOST_DATA_ROOT) + "/../tools/web-data";
constexpr std::uintmax_t MAP_BUDGET = 8'000'000;

int run_tool(const std::string& data_root, const std::string& out) {
    return std::system(("JOBS=4 '" + TOOL + "' '" + data_root + "' '" + out + "' >/dev/null").c_str());
}

std::set<std::string> files_below(const fs::path& root) {
    std::set<std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(root))
        if (e.is_regular_file()) out.insert(fs::relative(e.path(), root).generic_string());
    return out;
}

// Where the layout puts a data-root file: a map's icon and everything outside the map
// folders start the page; the rest of a map folder is that map's package.
std::string place_of(const std::string& rel) {
    const std::string maps = "src/maps/";
    if (rel.rfind(maps, 0) != 0) return "start/" + rel;
    const std::string rest = rel.substr(maps.size());
    const auto slash = rest.find('/');
    if (slash == std::string::npos || rest.substr(slash + 1) == "icon.png") return "start/" + rel;
    return "maps/" + rest;
}

std::uintmax_t bytes_below(const fs::path& root) {
    std::uintmax_t sum = 0;
    for (const auto& e : fs::recursive_directory_iterator(root))
        if (e.is_regular_file()) sum += e.file_size();
    return sum;
}

// How far apart two pictures of one size look, 0..255: the mean difference of their colours
// as shown (weighted by cover) and of their cover. The colour under a clear pixel shows nowhere.
double mean_difference(const platform::Image& a, const platform::Image& b) {
    double sum = 0;
    for (std::size_t i = 0; i < a.rgba.size(); i += 4) {
        for (int c = 0; c < 3; ++c)
            sum += std::abs(a.rgba[i + c] * a.rgba[i + 3] - b.rgba[i + c] * b.rgba[i + 3]) / 255.0;
        sum += std::abs(int(a.rgba[i + 3]) - int(b.rgba[i + 3]));
    }
    return sum / double(a.rgba.size());
}

// Every picture and sound the game reads from the original it reads from the copy alike.
void expect_same_media(const fs::path& source, const fs::path& copy) {
    const std::string where = copy.string();
    const auto ext = source.extension();
    if (ext == ".png") {
        const auto original = platform::Image::decode_png(*platform::fs::read_file(source.string()));
        if (!original) return;  // a broken picture stays broken, and the game reports it alike
        const auto web = platform::Image::decode_png(*platform::fs::read_file(copy.string()));
        ASSERT_TRUE(web) << where;
        ASSERT_EQ(web->width, original->width) << where;
        ASSERT_EQ(web->height, original->height) << where;
        EXPECT_LT(mean_difference(*original, *web), 3.0) << where;
    } else if (ext == ".ogg") {
        const auto original = platform::Sound::load(source.string());
        if (original->empty()) return;
        const auto web = platform::Sound::load(copy.string());
        ASSERT_FALSE(web->empty()) << where;
        EXPECT_NEAR(web->length(), original->length(), 0.02) << where;
    }
}

void expect_copy_of(const fs::path& root, const fs::path& out) {
    const auto sources = files_below(root);
    std::set<std::string> wanted;
    for (const auto& rel : sources) wanted.insert(place_of(rel));
    std::set<std::string> made = files_below(out);
    made.erase("made.stamp");
    EXPECT_EQ(made, wanted) << "each file of the data root has one copy at its place";
    for (const auto& rel : sources) {
        SCOPED_TRACE(rel);
        expect_same_media(root / rel, out / place_of(rel));
    }
}

}  // namespace

TEST(WebCopy, TheShippedDataFitsItsPackagesAndReadsAsBefore) {
    platform::log::set_quiet(true);
    test::TempDir out;
    ASSERT_EQ(run_tool(WATCHPOST_DATA_ROOT, out.str()), 0);
    expect_copy_of(WATCHPOST_DATA_ROOT, out.str());
    int maps = 0;
    for (const auto& map : fs::directory_iterator(fs::path(out.str()) / "maps")) {
        EXPECT_LE(bytes_below(map.path()), MAP_BUDGET) << map.path();
        ++maps;
    }
    EXPECT_EQ(maps, 2);
}

TEST(WebCopy, BrokenMediaAreCopiedAsTheyAreAndAGoneFileLeavesTheCopy) {
    platform::log::set_quiet(true);
    // The fixture maps hold cut, damaged and hostile pictures and sounds.
    test::TempDir root, out;
    fs::copy(std::string(WATCHPOST_TEST_FIXTURES) + "/../maps", root.str(), fs::copy_options::recursive);
    ASSERT_EQ(run_tool(root.str(), out.str()), 0);
    expect_copy_of(root.str(), out.str());

    // A second run remakes nothing, and a file removed from the data root is removed from the copy.
    const fs::path kept = fs::path(out.str()) / "start/src/sounds/blip1.ogg";
    const auto made_at = fs::last_write_time(kept);
    fs::remove(fs::path(root.str()) / "src/sounds/blip2.ogg");
    ASSERT_EQ(run_tool(root.str(), out.str()), 0);
    EXPECT_EQ(fs::last_write_time(kept), made_at);
    EXPECT_FALSE(fs::exists(fs::path(out.str()) / "start/src/sounds/blip2.ogg"));
    expect_copy_of(root.str(), out.str());
}
