// A map folder is the boundary of what a map may open: symbolic links in it are
// ignored, wherever they point, and nothing but a regular file is opened. The
// links and FIFOs are made by the test in a copy of the fixture data root. A
// regression here hangs (a link loop, a FIFO), so this module runs with a
// timeout (tests/CMakeLists.txt).

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "unit/shift_logic/ShiftHarness.hpp"

namespace {

namespace stdfs = std::filesystem;
using Names = std::vector<std::string>;

// A copy of the fixture data root whose map sound_states holds, besides its own
// cam0/bg and cam1/idle pictures:
//   textures/up1, textures/up2 -> ..            two links to the map folder: a loop
//   textures/system -> /etc                     a system folder
//   textures/cam0/passwd.png -> /etc/passwd     a system file named like a picture
//   textures/cam0/outside.png                   a link to a picture outside the map
//   anomalies/cam0/outside.object               a link to an object file outside (camera 5)
//   scripts -> a scripts folder outside         a link as a whole stage folder
//   textures/cam1/fifo.png, anomalies/cam1/fifo.object   FIFOs
// and whose map key_order has a FIFO for its icon, which is opened at start.
class LinkedMaps {
public:
    LinkedMaps() {
        stdfs::copy(test::maps_root(), root_.str(), stdfs::copy_options::recursive);
        const stdfs::path map = stdfs::path(root_.str()) / "src/maps/sound_states";
        const stdfs::path outside = stdfs::path(root_.str()) / "outside";
        stdfs::create_directories(outside / "scripts");
        stdfs::copy_file(map / "textures/cam0/bg.png", outside / "picture.png");
        std::ofstream(outside / "thing.object") << "[init]\ntype=\"static\"\ncamera=5\n";
        std::ofstream(outside / "scripts/evil.lua") << "return {}\n";

        stdfs::create_directory_symlink("..", map / "textures/up1");
        stdfs::create_directory_symlink("..", map / "textures/up2");
        stdfs::create_directory_symlink("/etc", map / "textures/system");
        stdfs::create_symlink("/etc/passwd", map / "textures/cam0/passwd.png");
        stdfs::create_symlink(outside / "picture.png", map / "textures/cam0/outside.png");
        stdfs::create_directories(map / "anomalies/cam1");
        stdfs::create_symlink(outside / "thing.object", map / "anomalies/cam0/outside.object");
        stdfs::create_directory_symlink(outside / "scripts", map / "scripts");
        fifo(map / "textures/cam1/fifo.png");
        fifo(map / "anomalies/cam1/fifo.object");
        const stdfs::path icon = stdfs::path(root_.str()) / "src/maps/key_order/icon.png";
        stdfs::remove(icon);
        fifo(icon);
    }
    std::string root() const { return root_.str(); }

private:
    static void fifo(const stdfs::path& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0) << path; }
    test::TempDir root_;
};

// How many lines of `log` hold `text`.
int lines_with(const std::string& log, const std::string& text) {
    int n = 0;
    std::istringstream in(log);
    for (std::string line; std::getline(in, line);) n += line.find(text) != std::string::npos;
    return n;
}

TEST(MapFolder, LinksAndSpecialFilesAreIgnoredWithOneWarningEach) {
    LinkedMaps copy;
    testing::internal::CaptureStderr();
    test::Shift shift("sound_states", {}, true, copy.root());
    const std::string log = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(shift.on_desk()) << log;
    auto& loader = shift.loader();

    for (const char* entry : {"textures/up1:", "textures/up2:", "textures/system:", "cam0/passwd.png:",
                              "cam0/outside.png:", "sound_states/scripts:", "cam0/outside.object:"})
        EXPECT_EQ(lines_with(log, std::string(entry) + " a symbolic link"), 1) << entry << "\n" << log;
    for (const char* entry : {"cam1/fifo.png:", "cam1/fifo.object:", "key_order/icon.png:"})
        EXPECT_EQ(lines_with(log, std::string(entry) + " not a regular file"), 1) << entry << "\n" << log;

    // Only the map's own files are loaded.
    EXPECT_EQ(loader.list_resources("textures", ".png"), (Names{"cam0/bg", "cam1/idle"}));
    EXPECT_NE(loader.get_texture("cam0/bg"), nullptr);
    for (const char* key : {"cam0/passwd", "cam0/outside", "cam1/fifo"})
        EXPECT_EQ(loader.get_texture(key), nullptr) << key;
    EXPECT_EQ(loader.get_object_in_objects_data("cam0/outside"), nullptr);
    EXPECT_EQ(loader.get_object_in_objects_data("cam1/fifo"), nullptr);
    EXPECT_EQ(loader.get_camera_count(), 2) << "the object file outside names camera 5";
    EXPECT_EQ(loader.get_script("evil"), nullptr);
    // The FIFO icon leaves its map without an icon; the other maps keep theirs.
    EXPECT_EQ(loader.get_map_icon("key_order"), nullptr);
    EXPECT_NE(loader.get_map_icon("sound_states"), nullptr);
}

TEST(MapFolder, StageLoadersOpenNothingOutsideTheFolderNorThroughALink) {
    LinkedMaps copy;
    test::Shift shift("sound_states", {}, true, copy.root());
    auto& loader = shift.loader();
    // Keys that no listing gives, as a map script or a folder changed during loading could.
    for (const std::string key : {"../../key_order/textures/cam0/a", "/etc/passwd", "cam0/passwd", "cam0/outside",
                                  "up1/textures/cam0/bg", "system/passwd", "cam1/fifo"}) {
        loader.load_texture(key);
        EXPECT_EQ(loader.get_texture(key), nullptr) << key;
    }
    loader.load_anomaly("cam0/outside");
    loader.load_anomaly("cam1/fifo");
    EXPECT_EQ(loader.max_cameras, 1) << "the object file outside names camera 5";
    loader.load_gamescript("evil");
    EXPECT_EQ(loader.get_script("evil"), nullptr);
    // The map's own files still load by the same way.
    loader.load_texture("cam1/idle");
    EXPECT_NE(loader.get_texture("cam1/idle"), nullptr);
}

}  // namespace
