// The game killed at random moments while it saves every frame: the save file is
// whole after every kill, holding the values of one write or the next, and is
// never kept aside as broken.
#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <string>
#include <thread>

#include "platform/core/ConfigFile.hpp"
#include "platform/os/FileSystem.hpp"
#include "support/GameProcess.hpp"
#include "support/TestProgram.hpp"

namespace fs = platform::fs;
using platform::Variant;

namespace {

constexpr int KILLS = 200;
constexpr int DRAG_FRAME = 282;  // the first frame that moves the slider

// Game options opened, the master slider taken at its top end and dragged past its two
// ends in turn, so every frame moves it and writes the save twice (the bus volume, then
// the position).
std::string drag_master_slider_script() {
    std::string s = "200 click key:options\n240 click key:opt_game\n280 mouse_move 1430 520\n281 mouse_down 0\n";
    for (int f = DRAG_FRAME; f < 5000; f += 2)
        s += std::to_string(f) + " mouse_move 900 520\n" + std::to_string(f + 1) + " mouse_move 1500 520\n";
    return s;
}

bool is_one_of(const Variant& v, std::initializer_list<double> values) {
    for (double x : values)
        if (v == Variant(x)) return true;
    return false;
}

}  // namespace

TEST(SaveKill, KilledWhileSavingEveryFrameTheSaveIsAlwaysWhole) {
    test::TempDir dir;
    const std::string path = dir.file("cgamedata3.cfg");
    const std::string log = dir.file("stderr.txt");
    ASSERT_TRUE(fs::write_file_atomic(
        path, "[game]\nlanguage=\"eng\"\nlanguage_selected=true\n\n[start]\nlanguage=true\n"));
    ASSERT_TRUE(fs::write_file_atomic(dir.file("drag.txt"), drag_master_slider_script()));
    // One whole run first: what every later save must hold besides the volume being dragged.
    {
        test::GameProcess first({"--headless", "--frames", "1", "--user-dir", dir.str()}, log);
        ASSERT_EQ(first.wait(), 0);
    }
    platform::ConfigFile reference;
    ASSERT_TRUE(reference.load(path));
    // How long this build takes to reach the drag (longer under the sanitizers): the kills
    // fall from 5 ms after the start to 200 ms into the drag, so start-up saves get their
    // share and the drag its own.
    const auto begin = std::chrono::steady_clock::now();
    {
        test::GameProcess to_the_drag({"--headless", "--frames", std::to_string(DRAG_FRAME), "--seed", "1",
                                       "--user-dir", dir.str(), "--input", dir.file("drag.txt")},
                                      log);
        ASSERT_EQ(to_the_drag.wait(), 0);
    }
    const auto to_drag_ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                                std::chrono::steady_clock::now() - begin).count();

    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed) + ", " + std::to_string(to_drag_ms) + " ms to the drag");
    std::mt19937 rng(seed);
    std::uniform_int_distribution<long> after_ms(5, to_drag_ms + 200);
    int at_top = 0, at_bottom = 0;
    for (int kill = 0; kill < KILLS; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        {
            test::GameProcess game({"--headless", "--frames", "100000", "--seed", "1", "--user-dir", dir.str(),
                                    "--input", dir.file("drag.txt")},
                                   log);
            ASSERT_TRUE(game.started());
            std::this_thread::sleep_for(std::chrono::milliseconds(after_ms(rng)));
            game.kill();
        }
        platform::ConfigFile saved;
        platform::ConfigError err;
        ASSERT_TRUE(saved.load(path, &err)) << err.to_string();
        ASSERT_FALSE(fs::exists(path + ".bad"));
        ASSERT_EQ(saved.get_sections(), reference.get_sections());
        for (const auto& section : reference.get_sections()) {
            for (const auto& key : reference.get_section_keys(section)) {
                if (section == "volume" && key == "Master") continue;
                ASSERT_EQ(saved.get_value(section, key), reference.get_value(section, key)) << section << "/" << key;
            }
        }
        // The slider at one end or the other; the bus volume of that end or of the next
        // (written first, before the position that goes with it).
        const Variant master = saved.get_value("volume", "Master");
        ASSERT_TRUE(is_one_of(master, {0.0, -80.0})) << platform::ConfigFile::value_to_text(master);
        const Variant position = saved.get_value("volume", "s_Master");
        ASSERT_TRUE(is_one_of(position, {0.0, -1000.0})) << platform::ConfigFile::value_to_text(position);
        ++(position == Variant(0.0) ? at_top : at_bottom);
    }
    // The drags did reach the file: the kills found the slider at both ends (the run that
    // timed the drag left it at the bottom).
    EXPECT_GT(at_top, 0);
    EXPECT_GT(at_bottom, 0);

    // A run to its end after all that leaves no temporary file behind.
    test::GameProcess last({"--headless", "--frames", "1", "--user-dir", dir.str()}, log);
    ASSERT_EQ(last.wait(), 0);
    for (const auto& e : fs::list_dir(dir.str())) EXPECT_EQ(e.name.find(".tmp."), std::string::npos) << e.name;
}
