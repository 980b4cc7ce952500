// Map scripts: hostile scripts stop alone with one error each, whatever they do
// to catch the error; the scripts of one map share one memory cap and one time
// budget per frame; and the shipped events of russian_town: the rake runs to its
// outcome, waits for a report being checked, or is stopped by a report in time;
// the roofer ends back on the roof.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>

#include "ShiftHarness.hpp"
#include "game/core/GameContext.hpp"
#include "game/scripting/MapScript.hpp"
#include "game/scripting/ScriptBudget.hpp"
#include "game/shift/CGameTimer.hpp"
#include "game/ui/CButton.hpp"
#include "game/ui/ConfirmMenu.hpp"

namespace {

/// The script_error lines of `script`.
std::vector<std::string> errors_of(const std::vector<std::string>& errors, const std::string& script) {
    std::vector<std::string> out;
    for (const auto& line : errors)
        if (line.find("script=" + script + " ") != std::string::npos) out.push_back(line);
    return out;
}

}  // namespace

TEST(MapScript, HostileScriptsEachStopWithOneErrorAndTheShiftGoesOn) {
    struct Case {
        const char* script;
        const char* reason;  // a part of the logged reason
    };
    const char* const BUDGET = "frame budget";
    const Case cases[] = {
        {"endless_chunk", BUDGET},    {"endless_loop", BUDGET},     {"endless_handler", BUDGET},
        {"endless_update", BUDGET},   {"pcall_loop", BUDGET},       {"xpcall_loop", BUDGET},
        {"handler_loop", BUDGET},     {"coroutine_loop", BUDGET},   {"wrap_loop", BUDGET},
        {"coroutine_tree", BUDGET},   {"table_error", BUDGET},      {"close_catch", BUDGET},
        {"close_unhooked", BUDGET},   {"index_catch", BUDGET},      {"caught_in_update", BUDGET},
        {"memory_bomb", BUDGET},      {"table_bomb", BUDGET},       {"hoarder", BUDGET},
        {"finalizer_loop", "__gc"},   {"pattern_bomb", "pattern"},  {"plain_find_bomb", "too long"},
        {"rep_bomb", "too large"},    {"move_bomb", BUDGET},    {"io_access", "'io'"},
        {"os_access", "'os'"},        {"require_access", "'require'"}, {"load_access", "'load'"},
        {"dofile_access", "'dofile'"}, {"loadfile_access", "'loadfile'"}, {"debug_access", "'debug'"},
        {"package_access", "'package'"}, {"dump_access", "'dump'"}, {"binary_chunk", "binary chunk"},
        {"static_connect", "not an anomaly"}, {"loud_error", "xxx"},
        {"global_index_raises", "no global undefined_global"}, {"class_index_raises", "class has no start"},
        {"early_static", "not built yet"}, {"chunk_static", "not built yet"},
        {"handler_crowd", BUDGET},    {"handler_hoard", "too many signal handlers"},
        {"print_flood", BUDGET},      {"lying_lengths", BUDGET},    {"library_loops", BUDGET},
    };
    test::Shift shift("malicious_scripts", {{"anomaly_delay", test::NO_MALFUNCTIONS}}, false);
    // Time stands still here: the last-resort clock stops nothing, the steps and the caps do.
    shift.loader().script_clock = [] { return std::chrono::nanoseconds(0); };
    shift.start();
    ASSERT_TRUE(shift.on_desk());
    shift.activate("cam1/bait");
    shift.screen().switch_camera(0);  // spots the bait: the handlers start
    game::CAnomaly& bait = shift.anomaly("cam1/bait");
    // caught_in_update's handler would show "cam1/idle" after 0.5 s, had its stop let it in again.
    shift.seconds(0.75);
    EXPECT_EQ(bait.current_texture, "cam1/on");
    // The well-behaved scripts beside them still wait and act: one after 1 s, one after 2 s.
    shift.seconds(0.75);
    EXPECT_EQ(bait.current_texture, "cam1/marker");
    shift.seconds(1.5);
    EXPECT_EQ(bait.current_texture, "cam1/marker2") << "a class with a metatable of its own lost the game's methods";

    const auto errors = shift.trace("script_error");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        const auto mine = errors_of(errors, c.script);
        ASSERT_EQ(mine.size(), 1u);
        EXPECT_NE(mine[0].find(c.reason), std::string::npos) << mine[0];
        EXPECT_TRUE(shift.loader().get_script(c.script)->dead());
    }
    EXPECT_EQ(errors.size(), std::size(cases)) << "only the hostile scripts fail";
    for (const auto& line : errors) EXPECT_LE(line.size(), 400u) << "one clear line, not a megabyte";
    EXPECT_TRUE(shift.on_desk());
    EXPECT_EQ(shift.screen().clock()->get_time_string(), "0:01");
}

TEST(MapScript, TheScriptsOfAMapShareOneMemoryCap) {
    // Sixteen scripts of 6 MiB each, 96 MiB together: those past the cap stop.
    constexpr std::size_t HELD = 6u << 20;
    test::Shift shift("crowded_scripts");
    ASSERT_TRUE(shift.on_desk());
    const auto errors = shift.trace("script_error");
    std::size_t holding = 0;
    for (int i = 1; i <= 16; ++i) {
        const std::string key = (i < 10 ? "hold_0" : "hold_") + std::to_string(i);
        SCOPED_TRACE(key);
        const game::MapScript* script = shift.loader().get_script(key);
        ASSERT_NE(script, nullptr);
        const auto mine = errors_of(errors, key);
        if (!script->dead()) {
            ++holding;
            EXPECT_TRUE(mine.empty());
            continue;
        }
        ASSERT_EQ(mine.size(), 1u);
        EXPECT_NE(mine[0].find("memory cap"), std::string::npos) << mine[0];
    }
    EXPECT_LE(holding * HELD, game::ScriptBudget::MEMORY_CAP);
    // None stops before the cap is full: building a piece takes twice its size for a moment.
    EXPECT_GT((holding + 2) * HELD, game::ScriptBudget::MEMORY_CAP);
    shift.seconds(2.0);
    EXPECT_TRUE(shift.on_desk());
}

TEST(MapScript, ScriptsThatTakeTheFramesWorkStopAndTheOthersGoOn) {
    // The two slow scripts go over the frame's steps in their first update, one in Lua, one
    // inside the string library; the others take next to nothing but one heavy start. The
    // last-resort clock stands still: the steps alone decide, on a sanitizer's build too.
    test::Shift shift("slow_scripts", {}, false);
    shift.loader().script_clock = [] { return std::chrono::nanoseconds(0); };
    shift.start();
    ASSERT_TRUE(shift.on_desk());
    shift.seconds(1.0);
    const auto errors = shift.trace("script_error");
    for (const char* key : {"spinner", "heavy_calls"}) {
        SCOPED_TRACE(key);
        const auto mine = errors_of(errors, key);
        ASSERT_EQ(mine.size(), 1u);
        EXPECT_NE(mine[0].find("frame budget"), std::string::npos) << mine[0];
    }
    for (const char* key : {"heavy_start", "light"}) EXPECT_FALSE(shift.loader().get_script(key)->dead()) << key;
    EXPECT_EQ(errors.size(), 2u);
    EXPECT_TRUE(shift.on_desk());
}

// The map-script fuzz program's seeds, each beside russian_town's scripts in a shift of
// it: the rake spotted, twenty frames played, whatever the seed does; its memory stays
// under the cap and is all given back when it is closed.
TEST(MapScript, TheFuzzProgramsSeedsPlayTheirFrames) {
    const std::filesystem::path seeds = std::filesystem::path(WATCHPOST_DATA_ROOT) / "../fuzz/seeds/map_script";
    ASSERT_TRUE(std::filesystem::is_directory(seeds));
    for (const auto& seed : std::filesystem::directory_iterator(seeds)) {
        SCOPED_TRACE(seed.path().filename().string());
        test::Shift shift("russian_town", {{"god_mode", true}}, true, WATCHPOST_DATA_ROOT);
        auto budget = std::make_shared<game::ScriptBudget>();
        auto script = game::MapScript::load(seed.path().string(), "russian_town", "seed", budget);
        script->start();
        shift.show_camera(1);
        shift.activate("cam0/z_left");
        shift.show_camera(0);
        shift.frames(20);
        EXPECT_LE(budget->memory_in_use(), game::ScriptBudget::MEMORY_CAP);
        script.reset();
        EXPECT_EQ(budget->memory_in_use(), 0u);
    }
}

namespace {

// russian_town with one of its staged anomalies up on camera 0 and spotted:
// camera 1 shown while it activates, then camera `spot_on`, whose switch starts the event.
struct EventShift {
    EventShift(const char* key, const test::Rules& rules, int spot_on = 0)
        : shift("russian_town", rules, true, WATCHPOST_DATA_ROOT), key(key) {
        shift.show_camera(1);
        shift.activate(key);
        shift.show_camera(spot_on);
        spotted_at = shift.now();
    }
    game::CAnomaly& anomaly() { return shift.anomaly(key); }
    /// Runs frames until `t` seconds after the spotting.
    void until(double t) {
        while (shift.on_desk() && shift.now() - spotted_at < t - 0.5 / 60) shift.frames();
    }
    test::Shift shift;
    std::string key;
    double spotted_at = 0;
};

// The rake spotted by the switch to its own camera, so seen at once; then watched from
// camera `watch_from`.
struct RakeShift : EventShift {
    explicit RakeShift(const test::Rules& rules, int watch_from = 0) : EventShift("cam0/z_left", rules) {
        EXPECT_EQ(rake().current_state, "rake");
        if (watch_from == 0) return;
        shift.frames();
        shift.show_camera(watch_from);
    }
    game::CAnomaly& rake() { return anomaly(); }
};

}  // namespace

TEST(RakeEvent, StepsShowTheRakeComingAndSecondFourteenLosesTheShift) {
    for (bool god_mode : {false, true}) {
        SCOPED_TRACE(god_mode ? "god mode" : "regular rules");
        RakeShift r({{"god_mode", god_mode}});
        struct Step {
            double at;
            const char* texture;
        };
        for (const Step& s : {Step{3.9, "cam0/rake1"}, Step{4.05, "cam0/rake2"}, Step{7.9, "cam0/rake2"},
                              Step{8.05, "cam0/rake3"}, Step{10.05, "cam0/rake4"}, Step{12.05, "cam0/rake5"}}) {
            r.until(s.at);
            EXPECT_EQ(r.rake().current_texture, s.texture) << "at " << s.at << " s";
        }
        r.until(13.95);
        EXPECT_TRUE(r.shift.on_desk());
        r.until(14.1);
        EXPECT_FALSE(r.shift.on_desk()) << "the desk is gone after the loss";
        const auto lost = r.shift.trace("shift_lost");
        ASSERT_EQ(lost.size(), 1u);
        EXPECT_NE(lost[0].find("cause=event"), std::string::npos) << lost[0];
        const auto& storage = r.shift.game().storage;
        EXPECT_EQ(storage.get("win_game"), platform::Variant(false));
        EXPECT_EQ(storage.get(game::TheGame::LOSS_CAUSE), platform::Variant("event"));
        EXPECT_EQ(storage.get(game::TheGame::LOSS_EVENT), platform::Variant("rake"));
    }
}

// The desk checks one report at a time, so while one is being checked the rake's clock
// stands: a report of the rake sent before its deadline is always checked in time, and a
// report of something else holds the rake for as long as it is checked.
TEST(RakeEvent, WhileAReportIsCheckedTheRakeWaits) {
    struct Case {
        const char* what;
        double sent_at;
        int from_camera;
        bool of_the_rake;
        double stands_at;       ///< a moment while the check runs: the rake is still at...
        const char* standing;   ///< ...this picture
        double lost_at;         ///< 0: never lost
    };
    const Case cases[] = {
        {"the rake reported at second 7", 7.0, 0, true, 12.5, "cam0/rake2", 0.0},
        {"the rake reported at second 12, past the old limit", 12.0, 0, true, 17.5, "cam0/rake5", 0.0},
        {"a wrong report from camera 1 at second 10", 10.0, 1, false, 15.5, "cam0/rake4", 20.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RakeShift r({});
        r.until(c.sent_at);
        r.shift.show_camera(c.from_camera);
        r.shift.screen().report(c.of_the_rake ? r.rake().categories.at(0) : "sound");
        r.until(c.stands_at);
        EXPECT_TRUE(r.rake().activated);
        EXPECT_EQ(r.rake().current_texture, c.standing);
        r.until(c.sent_at + 6.05);
        EXPECT_EQ(r.rake().activated, !c.of_the_rake);
        if (c.lost_at > 0) {
            r.until(c.lost_at - 0.05);
            EXPECT_TRUE(r.shift.on_desk()) << "lost before the held deadline";
            r.until(c.lost_at + 0.1);
            EXPECT_FALSE(r.shift.on_desk()) << "not lost at the held deadline";
        } else {
            r.until(30.0);
            EXPECT_TRUE(r.shift.on_desk());
            EXPECT_TRUE(r.shift.trace("shift_lost").empty());
        }
    }
}

// Spotting is the first switch after the rake came up, to whichever camera; the rake's
// clock starts when the player first sees the backyard after that.
TEST(RakeEvent, ARakeSpottedFromAnotherCameraWaitsUntilItIsSeen) {
    EventShift r("cam0/z_left", {}, 2);
    r.until(20.0);
    EXPECT_EQ(r.anomaly().current_texture, "cam0/rake1");
    EXPECT_TRUE(r.shift.on_desk());
    r.shift.show_camera(0);
    r.spotted_at = r.shift.now();
    r.until(4.05);
    EXPECT_EQ(r.anomaly().current_texture, "cam0/rake2");
    r.shift.show_camera(1);  // seen once is enough: the rake comes on unwatched
    r.until(13.95);
    EXPECT_TRUE(r.shift.on_desk());
    r.until(14.1);
    EXPECT_FALSE(r.shift.on_desk());
}

TEST(RakeEvent, OnTheCameraShownEachStepFlashesTheStaticElsewhereItIsSilent) {
    for (int shown : {0, 2}) {
        SCOPED_TRACE("camera shown " + std::to_string(shown));
        RakeShift r({}, shown);
        auto* flash = dynamic_cast<platform::CanvasItem*>(r.shift.screen().get_node("static"));
        ASSERT_NE(flash, nullptr);
        r.until(1.0);
        EXPECT_EQ(flash->modulate.a, 0.0);
        // The step at second 4 comes between two frames; right after it the flash is at 1.
        double peak = 0;
        while (r.shift.now() - r.spotted_at < 4.2) {
            r.shift.frames();
            peak = std::max(peak, flash->modulate.a);
        }
        EXPECT_EQ(r.rake().current_texture, "cam0/rake2");
        if (shown == 0)
            EXPECT_GT(peak, 0.9);
        else
            EXPECT_EQ(peak, 0.0);
    }
}

TEST(RakeEvent, ARakeNeverSpottedNeverAdvances) {
    test::Shift shift("russian_town", {}, true, WATCHPOST_DATA_ROOT);
    shift.show_camera(1);
    shift.activate("cam0/z_left");
    shift.seconds(20.0);
    auto& rake = shift.anomaly("cam0/z_left");
    EXPECT_TRUE(rake.activated);
    EXPECT_EQ(rake.current_texture, "cam0/rake1");
    EXPECT_TRUE(shift.on_desk());
    EXPECT_TRUE(shift.trace("shift_lost").empty());
}

TEST(RakeEvent, LeavingForTheMenuAtSecondTwelveEndsTheEventForGood) {
    RakeShift r({});
    r.until(12.0);
    auto* back = dynamic_cast<game::CButton*>(r.shift.screen().get_node("hud/CAnimator/back_to_menu"));
    ASSERT_NE(back, nullptr);
    back->press();
    r.shift.frames();
    auto* question = dynamic_cast<game::ConfirmMenu*>(r.shift.screen().get_node("menus/confirm"));
    ASSERT_NE(question, nullptr) << "the Menu button did not ask \"Leave the shift?\"";
    question->get_yes()->press();
    for (int i = 0; i < 120 && r.shift.on_desk(); ++i) r.shift.frames();
    EXPECT_FALSE(r.shift.on_desk()) << "the back button's fade never led off the desk";
    r.shift.seconds(5.0);
    EXPECT_TRUE(r.shift.trace("shift_lost").empty());
    EXPECT_FALSE(r.shift.game().storage.find("win_game")) << "leaving writes no result record";

    // The next shift of the same map starts clean and stays clean past the old deadline.
    r.shift.start();
    EXPECT_FALSE(r.rake().activated);
    EXPECT_EQ(r.rake().current_texture, "cam0/rake");
    r.shift.seconds(15.0);
    EXPECT_TRUE(r.shift.on_desk());
    EXPECT_TRUE(r.shift.trace("shift_lost").empty());
}

TEST(RooferEvent, EndsInAFlashSeenFromAnyCameraAndTheRooferBackOnTheRoofWhileItCounts) {
    EventShift r("cam0/right_rare", {}, 2);
    EXPECT_EQ(r.anomaly().current_state, "roofer");
    auto* flash = dynamic_cast<platform::CanvasItem*>(r.shift.screen().get_node("static"));
    ASSERT_NE(flash, nullptr);
    double peak = 0;
    for (const char* texture : {"cam0/roofer2", "cam0/roofer3", "cam0/roofer4", "cam0/roofer5"}) {
        const double step = r.shift.now() - r.spotted_at + 2.0;
        while (r.shift.now() - r.spotted_at < step - 0.5 / 60) {
            r.shift.frames();
            peak = std::max(peak, flash->modulate.a);
        }
        EXPECT_EQ(r.anomaly().current_texture, texture);
    }
    EXPECT_EQ(peak, 0.0) << "the steps on an unwatched camera are silent";
    while (r.shift.now() - r.spotted_at < 10.5) {
        r.shift.frames();
        peak = std::max(peak, flash->modulate.a);
    }
    EXPECT_GT(peak, 0.9) << "the outcome flashes whichever camera is shown";
    EXPECT_TRUE(r.anomaly().activated);
    EXPECT_EQ(r.anomaly().current_texture, "cam0/roofer1") << "an active roofer is to be seen";
    r.until(20.0);
    EXPECT_TRUE(r.shift.on_desk());
    EXPECT_EQ(r.shift.system().get_active_anomalies().size(), 1u);
}
