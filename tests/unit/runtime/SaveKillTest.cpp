// The game killed at random moments while it saves every frame: the save file is
// whole after every kill, holding the values of one write or the next, and is
// never kept aside as broken.
#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <set>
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

// Game options opened, the master slider taken at its top end and dragged past its two
// ends in turn, so every frame moves it and writes the save twice (the bus volume, then
// the position).
std::string drag_master_slider_script() {
    std::string s = "200 click key:options\n240 click key:opt_game\n280 mouse_move 1430 520\n281 mouse_down 0\n";
    for (int f = 282; f < 5000; f += 2)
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

    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> after_ms(5, 200);
    std::set<std::string> positions_seen;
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
        ASSERT_TRUE(position.is_null() || is_one_of(position, {0.0, -1000.0}))
            << platform::ConfigFile::value_to_text(position);
        positions_seen.insert(platform::ConfigFile::value_to_text(position));
    }
    // The drag did reach the file: the kills found both ends.
    EXPECT_TRUE(positions_seen.count("0.0") && positions_seen.count(platform::ConfigFile::value_to_text(Variant(-1000.0))))
        << positions_seen.size();

    // A run to its end after all that leaves no temporary file behind.
    test::GameProcess last({"--headless", "--frames", "1", "--user-dir", dir.str()}, log);
    ASSERT_EQ(last.wait(), 0);
    for (const auto& e : fs::list_dir(dir.str())) EXPECT_EQ(e.name.find(".tmp."), std::string::npos) << e.name;
}
