// The player's records per map and rule set, the play menu's line of them, and
// the shift files kept in the user folder.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "game/core/GameContext.hpp"
#include "game/core/SaveStore.hpp"
#include "game/screens/PlayMenu.hpp"
#include "game/screens/PlayMenuClasses.hpp"
#include "game/shift/MapSettings.hpp"
#include "game/shift/ShiftBests.hpp"
#include "game/shift/ShiftFile.hpp"
#include "game/ui/CLabel.hpp"
#include "platform/layout/ClassRegistry.hpp"
#include "platform/os/FileSystem.hpp"
#include "support/TestProgram.hpp"

namespace {

using game::ShiftBests;
using game::ShiftRecord;

// A record of an ended shift, as far as these tests need one. The misses are anomaly marks left at
// their defaults, without a fix, so a won shift with 3 of them counts 3 misses.
ShiftRecord shift(const std::string& map, bool won, int clock, int misses, platform::Dictionary rules = {}) {
    ShiftRecord r;
    r.map = map;
    r.rules = rules;
    r.ended = true;
    r.won = won;
    r.end.clock = clock;
    for (int i = 0; i < misses; ++i) r.anomalies.push_back(game::AnomalyMark{});
    return r;
}

TEST(Records, FallOnlyToABetterResultOrFewerMissesInAWonShift) {
    test::TempDir dir;
    test::TestProgram p(dir.str());
    // The steps build on each other in one save: `best` is what must be stored after that step,
    // not the step's own result. In the second, 80 stays below the stored 100, and its 0 misses do
    // not count because the shift was lost; fewest_misses is -1 until there is a win.
    const struct {
        bool won;
        int clock;
        int misses;
        bool new_record;
        ShiftBests::Best best;
    } steps[] = {
        {false, 100, 4, false, {false, 100, -1}},  // the first sets it, beats nothing
        {false, 80, 0, false, {false, 100, -1}},
        {false, 150, 6, true, {false, 150, -1}},
        {true, 360, 3, true, {true, 360, 3}},
        {true, 360, 5, false, {true, 360, 3}},
        {true, 360, 1, true, {true, 360, 1}},
        {false, 200, 0, false, {true, 360, 1}},  // a loss never beats a win
    };
    for (const auto& s : steps) {
        SCOPED_TRACE("won=" + std::to_string(s.won) + " clock=" + std::to_string(s.clock));
        EXPECT_EQ(ShiftBests::enter(shift("russian_town", s.won, s.clock, s.misses)), s.new_record);
        // The empty rules match those the helper gives by default. Another rule set would be
        // looked up under another key and find nothing.
        const auto best = ShiftBests::get("russian_town", {});
        ASSERT_TRUE(best);
        EXPECT_EQ(best->won, s.best.won);
        EXPECT_EQ(best->survived, s.best.survived);
        EXPECT_EQ(best->fewest_misses, s.best.fewest_misses);
    }
    EXPECT_FALSE(ShiftBests::get("russian_town", {{"fast_time", true}})) << "other rules keep records of their own";
    EXPECT_FALSE(ShiftBests::get("cottage_in_hills", {}));
}

TEST(Records, OutliveTheProgramAndASpoiledOneGivesWayToTheNextShift) {
    test::TempDir dir;
    {
        // The block ends this program before the next one starts on the same folder, so what is
        // read later has come from the disk.
        test::TestProgram p(dir.str());
        EXPECT_FALSE(ShiftBests::get("russian_town", {})) << "a save from before records has none";
        ShiftBests::enter(shift("russian_town", true, 360, 2, {{"fast_time", true}}));
        ShiftBests::enter(shift("cottage_in_hills", false, 75, 1));
    }
    {
        test::TestProgram p(dir.str());
        const auto best = ShiftBests::get("russian_town", {{"fast_time", true}});
        ASSERT_TRUE(best);
        EXPECT_TRUE(best->won);
        EXPECT_EQ(best->fewest_misses, 2);
        // A player's edit breaks one record: it reads as none, the others stay.
        platform::Dictionary sets = game::GameSaver().get_value(ShiftBests::SECTION, "cottage_in_hills").as_dictionary();
        // Puts a text where the record of the plain rules was. The record of the other map is left
        // alone, to show that the damage does not spread.
        sets.set(ShiftBests::rules_key({}), "fast");
        game::GameSaver().save_all();
    }
    test::TestProgram p(dir.str());
    EXPECT_FALSE(ShiftBests::get("cottage_in_hills", {}));
    EXPECT_TRUE(ShiftBests::get("russian_town", {{"fast_time", true}}));
    // The spoiled record counts as none, so this shift sets the first one and beats nothing, which
    // is why the result is false.
    EXPECT_FALSE(ShiftBests::enter(shift("cottage_in_hills", false, 30, 0)));
    ASSERT_TRUE(ShiftBests::get("cottage_in_hills", {}));
    // 30 is less than the 75 stored before the edit, so the old value has really given way.
    EXPECT_EQ(ShiftBests::get("cottage_in_hills", {})->survived, 30);
}

TEST(Records, ThePlayMenuShowsTheSelectedMapsRecordUnderItsName) {
    test::TempDir dir;
    test::TestProgram p(dir.str());
    // The classes are registered before new_menu asks for the menu by its name.
    game::register_play_menu_classes(platform::ClassRegistry::instance());
    p.program().tree().set_current_scene(std::make_unique<platform::Node2D>("host"));
    // Entered under the settings now in force. With the helper's empty rules the record could land
    // under another key than the one the menu looks up.
    ShiftBests::enter(shift("cottage_in_hills", false, 135, 0, p.game().map_settings->current_settings));
    auto* menu = dynamic_cast<game::PlayMenu*>(p.game().new_menu(nullptr, "play_menu"));
    ASSERT_NE(menu, nullptr);
    p.frames(30);
    ASSERT_NE(menu->record_label(), nullptr);
    // The map selected at the start has no record; the one entered above belongs to the other map
    // and must not show yet.
    EXPECT_EQ(menu->record_label()->get_text(), "No shift yet with these rules");
    menu->select_map("cottage_in_hills");
    // 135 seconds are 2 minutes and 15 seconds.
    EXPECT_EQ(menu->record_label()->get_text(), "Best: 2:15 on shift");
}

TEST(ShiftFiles, TheNewestFiftyStayAndAMapsNameCannotLeaveTheFolder) {
    test::TempDir dir;
    test::TestProgram p(dir.str());
    for (int i = 0; i < game::shift_file::KEEP + 2; ++i) {
        ShiftRecord r = shift("russian_town", false, i, 0);
        // The counter serves as the seconds and is padded to two digits, so the order of the names
        // is the order of writing. Files 00 and 01 are the two above the limit, which leaves 02 in
        // front.
        r.started = "2026-01-01_00-00-" + std::string(i < 10 ? "0" : "") + std::to_string(i);
        EXPECT_FALSE(game::shift_file::write(r, dir.str()).empty());
    }
    const std::string folder = dir.file(game::shift_file::FOLDER);
    auto files = platform::fs::list_dir(folder);
    ASSERT_EQ(files.size(), static_cast<std::size_t>(game::shift_file::KEEP));
    EXPECT_EQ(files.front().name, "2026-01-01_00-00-02-russian_town.json") << "the two oldest are gone";

    ShiftRecord odd = shift("../../evil map", false, 5, 0);
    odd.started = "2027-01-01_00-00-00";
    // Each of the six characters in "../../" becomes an underscore, and so does the space, so no
    // separator is left to lead out of the folder.
    EXPECT_EQ(game::shift_file::write(odd, dir.str()), platform::fs::join(folder, "2027-01-01_00-00-00-______evil_map.json"));
}

// The clock set back: fifty records named later than the new one, written later too by
// the clock of then. The new one stays; the oldest written of the others goes.
TEST(ShiftFiles, TheRecordJustWrittenStaysWhateverTheClockSays) {
    test::TempDir dir;
    test::TestProgram p(dir.str());
    const std::string folder = dir.file(game::shift_file::FOLDER);
    ASSERT_TRUE(platform::fs::make_dirs(folder));
    // A year ahead, so that every file made below is newer by its write time than the record
    // written after it.
    const auto ahead = std::filesystem::file_time_type::clock::now() + std::chrono::hours(24 * 365);
    // Fills the folder exactly to its limit, so the one write that follows must push out one file.
    for (int i = 0; i < game::shift_file::KEEP; ++i) {
        const std::string name = folder + "/2030-01-01_00-00-" + std::string(i < 10 ? "0" : "") + std::to_string(i) +
                                 "-russian_town.json";
        ASSERT_TRUE(platform::fs::write_file_atomic(name, "{}\n"));
        // Written in the reverse order of their names.
        std::filesystem::last_write_time(name, ahead - std::chrono::seconds(i));
    }
    ShiftRecord now = shift("russian_town", false, 5, 0);
    // By name and by write time this record is the oldest of the 51, so going by age alone would
    // remove the file just written.
    now.started = "2026-01-01_00-00-00";
    const std::string written = game::shift_file::write(now, dir.str());
    ASSERT_FALSE(written.empty());
    EXPECT_TRUE(platform::fs::exists(written));
    EXPECT_EQ(platform::fs::list_dir(folder).size(), static_cast<std::size_t>(game::shift_file::KEEP));
    // File 49 was stamped 49 seconds before file 00, so it is the oldest by write time although
    // its name sorts last. Going by names would have removed 00.
    EXPECT_FALSE(platform::fs::exists(folder + "/2030-01-01_00-00-49-russian_town.json")) << "the oldest written goes";
    EXPECT_TRUE(platform::fs::exists(folder + "/2030-01-01_00-00-00-russian_town.json"));
}

}  // namespace
