// The save file with more than one writer: two threads, two stores, two games on one
// user folder, and leftovers of a run that died between writing and renaming.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "game/core/SaveStore.hpp"
#include "platform/core/Log.hpp"
#include "platform/os/FileSystem.hpp"
#include "support/GameProcess.hpp"
#include "support/TestProgram.hpp"

namespace fs = platform::fs;

namespace {

// The first run of a player who has chosen a language: the game goes straight to the menu.
constexpr const char* CHOSEN_LANGUAGE =
    "[game]\nlanguage=\"eng\"\nlanguage_selected=true\n\n[start]\nlanguage=true\n";

std::vector<std::string> temporaries_in(const std::string& dir) {
    std::vector<std::string> out;
    for (const auto& e : fs::list_dir(dir))
        if (e.name.find(".tmp") != std::string::npos) out.push_back(e.name);
    return out;
}

}  // namespace

TEST(SaveConcurrency, WritersAtTheSameTimeNeverTearTheFile) {
    test::TempDir dir;
    const std::string path = dir.file("cgamedata3.cfg");
    constexpr int WRITERS = 4;
    constexpr int WRITES = 60;
    // Large enough that two writes overlap on the disk, each writer's content its own.
    std::vector<std::string> contents;
    for (int w = 0; w < WRITERS; ++w) contents.push_back(std::string(256 * 1024, static_cast<char>('a' + w)));
    ASSERT_TRUE(fs::write_file_atomic(path, contents[0]));

    std::atomic<int> failed_writes{0};
    std::atomic<bool> done{false};
    std::atomic<int> torn_reads{0};
    std::thread reader([&] {
        while (!done) {
            auto text = fs::read_file(path);
            if (!text || std::find(contents.begin(), contents.end(), *text) == contents.end()) ++torn_reads;
        }
    });
    std::vector<std::thread> writers;
    for (int w = 0; w < WRITERS; ++w)
        writers.emplace_back([&, w] {
            for (int i = 0; i < WRITES; ++i)
                if (!fs::write_file_atomic(path, contents[w])) ++failed_writes;
        });
    for (auto& t : writers) t.join();
    done = true;
    reader.join();

    EXPECT_EQ(failed_writes, 0);
    EXPECT_EQ(torn_reads, 0);
    EXPECT_TRUE(temporaries_in(dir.str()).empty());
}

TEST(SaveConcurrency, ASecondStoreOnTheFolderKeepsItsChangesInMemoryOnly) {
    test::TempDir dir;
    const std::string path = dir.file("cgamedata3.cfg");
    auto first = std::make_unique<game::SaveStore>(dir.str());
    first->save_value("volume", "Master", -14.0);
    const int warnings = platform::log::count(platform::log::Level::Warning);
    {
        game::SaveStore second(dir.str());
        EXPECT_TRUE(first->saving());
        EXPECT_FALSE(second.saving());
        EXPECT_EQ(platform::log::count(platform::log::Level::Warning), warnings + 1);
        EXPECT_EQ(second.get_value("volume", "Master"), platform::Variant(-14.0));  // it reads the save
        second.save_value("volume", "Master", -30.0);
        EXPECT_EQ(second.get_value("volume", "Master"), platform::Variant(-30.0));  // and plays on with its own
        first->save_value("volume", "SFX", -7.0);
    }
    platform::ConfigFile saved;
    ASSERT_TRUE(saved.load(path));
    EXPECT_EQ(saved.get_value("volume", "Master"), platform::Variant(-14.0));
    EXPECT_EQ(saved.get_value("volume", "SFX"), platform::Variant(-7.0));
    // The lock goes with its store: the next game saves again.
    first.reset();
    game::SaveStore next(dir.str());
    EXPECT_TRUE(next.saving());
    next.save_value("volume", "Master", -2.0);
    ASSERT_TRUE(saved.load(path));
    EXPECT_EQ(saved.get_value("volume", "Master"), platform::Variant(-2.0));
}

TEST(SaveConcurrency, TemporariesOfACrashedRunGoAtTheNextStartAndNothingElse) {
    test::TempDir dir;
    const std::vector<std::string> leftovers = {"cgamedata3.cfg.tmp", "cgamedata3.cfg.tmp.4711.0",
                                                "cgamedata3.cfg.tmp.12.345"};
    const std::vector<std::string> kept = {"cgamedata3.cfg.bad", "cgamedata3.cfg.tmp.notes",
                                           "cgamedata3.cfg.tmp.12.x", "other.cfg.tmp.1.2", "cgamedata3.cfg.tmp.1"};
    for (const auto& name : leftovers) ASSERT_TRUE(fs::write_file_atomic(dir.file(name), "[volume\nMas"));
    for (const auto& name : kept) ASSERT_TRUE(fs::write_file_atomic(dir.file(name), "mine"));
    {
        // A second game must not take the first one's temporary file from under it.
        game::SaveStore first(dir.str());
        for (const auto& name : leftovers) ASSERT_TRUE(fs::write_file_atomic(dir.file(name), "[volume\nMas"));
        game::SaveStore second(dir.str());
        for (const auto& name : leftovers) EXPECT_TRUE(fs::exists(dir.file(name))) << name;
    }
    game::SaveStore next(dir.str());
    for (const auto& name : leftovers) EXPECT_FALSE(fs::exists(dir.file(name))) << name;
    for (const auto& name : kept) EXPECT_EQ(fs::read_file(dir.file(name)).value_or(""), "mine") << name;
}

TEST(SaveConcurrency, ASecondGameSaysSoAndLeavesTheSaveAlone) {
    test::TempDir dir;
    const std::string path = dir.file("cgamedata3.cfg");
    ASSERT_TRUE(fs::write_file_atomic(path, CHOSEN_LANGUAGE));
    game::SaveStore first(dir.str());  // the first game, here in the test
    const std::string before = fs::read_file(path).value();
    // The second one drags the master volume in Game options.
    std::string script = "200 click key:options\n240 click key:opt_game\n280 mouse_move 1430 520\n281 mouse_down 0\n";
    for (int f = 282; f < 300; f += 2)
        script += std::to_string(f) + " mouse_move 900 520\n" + std::to_string(f + 1) + " mouse_move 1500 520\n";
    ASSERT_TRUE(fs::write_file_atomic(dir.file("input.txt"), script));
    test::GameProcess second({"--headless", "--frames", "300", "--seed", "1", "--user-dir", dir.str(), "--input",
                              dir.file("input.txt"), "--trace", dir.file("trace.txt")},
                             dir.file("stderr.txt"));
    ASSERT_TRUE(second.started());
    EXPECT_EQ(second.wait(), 0);
    EXPECT_NE(fs::read_file(dir.file("trace.txt")).value_or("").find("popup_opened name=options_game"),
              std::string::npos);
    EXPECT_NE(fs::read_file(dir.file("stderr.txt")).value_or("").find("another game is running"),
              std::string::npos);
    EXPECT_EQ(fs::read_file(path).value(), before);
}
