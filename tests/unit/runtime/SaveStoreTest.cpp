/*
 * Checks what the save store leaves on disk and what it reads back from there. Each test works in
 * its own temporary directory, fills or damages cgamedata3.cfg, and then looks at the result
 * through a second store, a plain ConfigFile or the raw text. The first tests cover what is stored
 * and when a write happens, the last ones what becomes of a file that cannot be read in full. A
 * store reads the file when it is constructed, so a test that prepares a file has to write it
 * first.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "game/core/SaveStore.hpp"
#include "platform/core/Log.hpp"
#include "platform/os/FileSystem.hpp"
#include "support/TestProgram.hpp"

using platform::Variant;

TEST(SaveStore, FirstRunWritesEverythingTheGameKeeps) {
    test::TempDir dir;
    { test::TestProgram p(dir.str()); }
    platform::ConfigFile saved;
    ASSERT_TRUE(saved.load(dir.file("cgamedata3.cfg")));
    for (const char* bus : {"Master", "SFX", "Music", "Ambient"}) {
        // The type is checked apart from the number, because a volume has to be stored as a real.
        EXPECT_TRUE(saved.get_value("volume", bus).is_real()) << bus;
        EXPECT_EQ(saved.get_value("volume", bus).to_real(), 0.0);
    }
    EXPECT_EQ(saved.get_value("game", "keybindings").as_dictionary().get("cam_left"),
              Variant(platform::Array{"a", "left"}));
    EXPECT_EQ(saved.get_value("game", "map_settings").as_dictionary().size(), 8u);
    EXPECT_EQ(saved.get_value("game", "language"), Variant("eng"));
    EXPECT_EQ(saved.get_value("start", "language"), Variant(true));
}

TEST(SaveStore, ValuesKeepTheirTypesAcrossRuns) {
    test::TempDir dir;
    {
        // This store is gone before the next one opens, so the values checked below come from the
        // file and not from memory.
        game::SaveStore s(dir.str());
        s.save_value("game", "flag", true);
        s.save_value("game", "count", 7);
        s.save_value("game", "vol", -14.0);
        // The hard case: written as plain 3, this value would come back as an integer.
        s.save_value("game", "whole_real", 3.0);
    }
    game::SaveStore again(dir.str());
    EXPECT_TRUE(again.get_value("game", "flag").is_bool());
    EXPECT_TRUE(again.get_value("game", "count").is_int());
    EXPECT_TRUE(again.get_value("game", "vol").is_real());
    EXPECT_TRUE(again.get_value("game", "whole_real").is_real());
    // An absent key reads as null, unless the caller passes a default of its own, as the next
    // check does.
    EXPECT_TRUE(again.get_value("game", "absent").is_null());
    EXPECT_EQ(again.get_value("game", "absent", 5), Variant(5));
}

TEST(SaveStore, InPlaceChangeReachesTheFileWithSaveAll) {
    test::TempDir dir;
    {
        game::SaveStore s(dir.str());
        s.save_value("game", "keybindings", platform::Dictionary{{"cam_left", platform::Array{"a"}}});
        // get_value gives access to the stored dictionary itself, so this changes the store
        // without any call to save_value. The file learns of it through save_all.
        s.get_value("game", "keybindings").as_dictionary().set("cam_left", platform::Array{"q"});
        s.save_all();
    }
    game::SaveStore again(dir.str());
    EXPECT_EQ(again.get_value("game", "keybindings").as_dictionary().get("cam_left"),
              Variant(platform::Array{"q"}));
}

// Start-up saves the same values several times over; only a change goes to the disk. A
// marker written over the file behind the store's back shows whether a save touched it.
TEST(SaveStore, OnlyASaveThatChangesTheTextWritesTheFile) {
    test::TempDir dir;
    game::SaveStore s(dir.str());
    s.save_value("game", "count", 7);
    ASSERT_TRUE(platform::fs::write_file_atomic(dir.file("cgamedata3.cfg"), "marker"));
    // The value is 7 already, so neither this call nor save_all has new text to write, and the
    // marker survives both.
    s.save_value("game", "count", 7);
    s.save_all();
    EXPECT_EQ(platform::fs::read_file(dir.file("cgamedata3.cfg")), "marker");
    // 7 becomes 8, so the whole text is written again and replaces the marker. The file loads as a
    // config once more.
    s.save_value("game", "count", 8);
    platform::ConfigFile saved;
    ASSERT_TRUE(saved.load(dir.file("cgamedata3.cfg")));
    EXPECT_EQ(saved.get_value("game", "count"), Variant(8));
}

// A replay's scratch: its changes hold while it plays, none reaches the file, and afterwards
// every value is back, a dictionary changed in place too; answers read before are stale.
TEST(SaveStore, AScratchWritesNothingAndGivesEveryValueBack) {
    test::TempDir dir;
    game::SaveStore s(dir.str());
    s.save_value("game", "first_night", true);
    s.save_value("game", "keybindings", platform::Dictionary{{"cam_left", platform::Array{"a"}}});
    const auto before = platform::fs::read_file(dir.file("cgamedata3.cfg"));
    s.begin_scratch();
    s.save_value("game", "first_night", false);
    // This key did not exist before the scratch, so afterwards it has to be absent again, not
    // merely false.
    s.save_value("options", "captions", true);
    // An in-place change does not pass through save_value, so putting back only the values saved
    // during the scratch would miss it.
    s.get_value("game", "keybindings").as_dictionary().set("cam_left", platform::Array{"q"});
    s.save_all();
    EXPECT_EQ(s.get_value("game", "first_night"), Variant(false));
    EXPECT_EQ(platform::fs::read_file(dir.file("cgamedata3.cfg")), before);
    // Taken before the scratch ends, to show that ending it counts as a change. Code that keeps an
    // answer along with its revision then knows to read again.
    const auto revision = s.revision();
    s.end_scratch();
    EXPECT_NE(s.revision(), revision);
    EXPECT_EQ(s.get_value("game", "first_night"), Variant(true));
    EXPECT_TRUE(s.get_value("options", "captions").is_null());
    EXPECT_EQ(s.get_value("game", "keybindings").as_dictionary().get("cam_left"), Variant(platform::Array{"a"}));
    s.save_value("game", "count", 1);  // saving again after it
    // The file holds the new count beside the first_night from before the scratch, so the save
    // after it carried none of the scratch's values along.
    game::SaveStore again(dir.str());
    EXPECT_EQ(again.get_value("game", "count"), Variant(1));
    EXPECT_EQ(again.get_value("game", "first_night"), Variant(true));
}

// A file the game wrote is not written again by the next start; one in other words (a
// comment, by hand) is, in the store's own.
TEST(SaveStore, AStartWritesBackOnlyAFileNotInTheStoresOwnWords) {
    test::TempDir dir;
    const std::string path = dir.file("cgamedata3.cfg");
    { game::SaveStore(dir.str()).save_value("game", "count", 7); }
    // Comparing text cannot show a rewrite with the same words. A new file put in place of the old
    // one has another inode number, so that is compared instead; 0 stands for a failed stat.
    const auto inode = [&path] {
        struct stat st {};
        return ::stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
    };
    const auto first = inode();
    { game::SaveStore again(dir.str()); }
    EXPECT_EQ(inode(), first);
    const std::string by_hand = "; by hand\n" + platform::fs::read_file(path).value();
    ASSERT_TRUE(platform::fs::write_file_atomic(path, by_hand));
    { game::SaveStore again(dir.str()); }
    // Everything after the first newline is the text without the comment line, which is exactly
    // what the store wrote the first time.
    EXPECT_EQ(platform::fs::read_file(path).value(), by_hand.substr(by_hand.find('\n') + 1));
}

TEST(SaveStore, BrokenFileIsKeptAsideAndNeverDeleted) {
    test::TempDir dir;
    // The section line lacks its closing bracket, so the language below it belongs to no section
    // and is not taken over.
    const std::string broken = "[game\nlanguage=\"eng\"\n";
    ASSERT_TRUE(platform::fs::write_file_atomic(dir.file("cgamedata3.cfg"), broken));
    // The name for the kept file is already in use. The older copy must stay as it is, and the new
    // one goes to the next free name, ending in .bad.2.
    ASSERT_TRUE(platform::fs::write_file_atomic(dir.file("cgamedata3.cfg.bad"), "older"));
    game::SaveStore s(dir.str());
    EXPECT_TRUE(s.get_value("game", "language").is_null());
    EXPECT_EQ(platform::fs::read_file(dir.file("cgamedata3.cfg.bad")).value(), "older");
    EXPECT_EQ(platform::fs::read_file(dir.file("cgamedata3.cfg.bad.2")).value(), broken);
    // A fresh, readable file took its place.
    platform::ConfigFile fresh;
    EXPECT_TRUE(fresh.load(dir.file("cgamedata3.cfg")));
    EXPECT_FALSE(platform::fs::exists(dir.file("cgamedata3.cfg.tmp")));
}

// One bad value costs that value alone, with one warning naming it; the file as it was
// stays beside the new one.
TEST(SaveStore, ABadValueCostsThatValueAlone) {
    struct Case {
        const char* name;
        const char* bad_line;
    };
    const Case cases[] = {
        {"integer past 64 bits", "Master=99999999999999999999\n"},
        {"unknown word", "Master=loud\n"},
        {"text after the value", "Master=-3.0 dB\n"},
    };
    for (const Case& c : cases) {
        test::TempDir dir;
        // The bad line comes first, with a good value after it in the same section and another in
        // the next, so reading has to go on past it.
        const std::string text = std::string("[volume]\n") + c.bad_line + "SFX=-6.0\n\n[game]\nlanguage=\"rus\"\n";
        ASSERT_TRUE(platform::fs::write_file_atomic(dir.file("cgamedata3.cfg"), text));
        // The counts run on from case to case, so each case measures the difference from here.
        const int warnings = platform::log::count(platform::log::Level::Warning);
        const int errors = platform::log::count(platform::log::Level::Error);
        game::SaveStore s(dir.str());
        EXPECT_EQ(s.get_value("game", "language"), Variant("rus")) << c.name;
        EXPECT_EQ(s.get_value("volume", "SFX"), Variant(-6.0)) << c.name;
        EXPECT_TRUE(s.get_value("volume", "Master").is_null()) << c.name;
        EXPECT_EQ(platform::log::count(platform::log::Level::Warning), warnings + 1) << c.name;
        EXPECT_EQ(platform::log::count(platform::log::Level::Error), errors) << c.name;
        EXPECT_EQ(platform::fs::read_file(dir.file("cgamedata3.cfg.bad")).value(), text) << c.name;
    }
}

TEST(SaveStore, TheEntriesOfABadSectionLineAreLeftOut) {
    test::TempDir dir;
    ASSERT_TRUE(platform::fs::write_file_atomic(dir.file("cgamedata3.cfg"),
                                                "[volume\nMaster=-1.0\n\n[game]\nlanguage=\"rus\"\n"));
    game::SaveStore s(dir.str());
    EXPECT_EQ(s.get_value("game", "language"), Variant("rus"));
    // The entry must neither be credited to the section the broken line seems to name nor end up
    // in the section with the empty name.
    EXPECT_TRUE(s.get_value("volume", "Master").is_null());
    EXPECT_TRUE(s.get_value("", "Master").is_null());
}
