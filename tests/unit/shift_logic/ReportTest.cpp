// Reports on the fixture map "reports": cam1/a and cam1/b ("moved") on camera
// 1, cam2/x ("appeared", "intruder") on camera 2, nothing that comes up by
// itself. Each case sends one report and looks at how it was resolved.
#include <gtest/gtest.h>

#include <functional>

#include "ShiftHarness.hpp"
#include "game/anomaly/CAnomalyMalfunction.hpp"
#include "game/content/EngineResourceLoader.hpp"
#include "game/input/CKeybindings.hpp"
#include "game/shift/ReportButton.hpp"
#include "game/ui/CButton.hpp"
#include "game/ui/CLabel.hpp"
#include "platform/resources/Font.hpp"

namespace {

// Only the malfunction generator is put off here. A case that wants a malfunction raises it by
// hand with try_to_active.
const test::Rules QUIET = {{"anomaly_delay", test::NO_MALFUNCTIONS}};

std::string result_text(test::Shift& shift) {
    auto* label = dynamic_cast<game::CLabel*>(shift.screen().get_node("hud/no_anomaly_found"));
    return label ? label->get_text() : "(no label)";
}

// Runs frames until the pending report is resolved; the seconds it took.
double until_resolved(test::Shift& shift) {
    const double t0 = shift.now();
    // The bound is 1200 frames, 20 seconds at 60 frames a second. A report that stays pending ends
    // the loop there, and the time returned is then far from the 3, 5 or 6 seconds the callers
    // expect. With nothing pending no frame runs and the result is 0.
    for (int i = 0; i < 20 * 60 && shift.screen().REPORT_IS_PENDING; ++i) shift.frames();
    return shift.now() - t0;
}

}  // namespace

TEST(Report, IsResolvedAgainstTheCameraItWasSentFrom) {
    struct Case {
        const char* what;
        // Shift::activate refuses an anomaly on the camera shown, so these steps must run before
        // show_camera moves to send_from.
        std::function<void(test::Shift&)> before;  // on camera 0, before the report
        int send_from;
        const char* category;
        // An activation on the reported camera needs another camera shown first, which is why the
        // intruder case switches to 0 before it wakes cam2/x.
        std::function<void(test::Shift&)> during;  // right after sending
        bool found;
        std::vector<std::string> still_active;
    };
    const Case cases[] = {
        {"switching away during the wait", [](auto& s) { s.activate("cam2/x"); }, 2, "appeared",
         [](auto& s) { s.show_camera(0); }, true, {}},
        {"an anomaly that comes up on that camera during the wait", [](auto&) {}, 2, "intruder",
         [](auto& s) { s.show_camera(0); s.activate("cam2/x"); }, true, {}},
        {"the right category on another camera", [](auto& s) { s.activate("cam2/x"); }, 1, "appeared",
         [](auto&) {}, false, {"cam2/x"}},
        {"a category the active anomaly's state lacks", [](auto& s) { s.activate("cam1/a"); }, 1, "appeared",
         [](auto&) {}, false, {"cam1/a"}},
        {"two of one category: the first by name goes",
         [](auto& s) { s.activate("cam1/b"); s.activate("cam1/a"); }, 1, "moved", [](auto&) {}, true, {"cam1/b"}},
        {"malf on the malfunctioning camera", [](auto& s) { s.system().MALFUNCTION->try_to_active(2); }, 2, "malf",
         [](auto&) {}, true, {}},
        {"malf from another camera", [](auto& s) { s.system().MALFUNCTION->try_to_active(2); }, 1, "malf",
         [](auto&) {}, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::Shift shift("reports", QUIET);
        auto& screen = shift.screen();
        auto& system = shift.system();
        c.before(shift);
        // Taken after the setup and before the report, so the difference at the end is the
        // report's own doing.
        const int fixed_before = system.fixed_anomalies;
        const bool malfunction_before = system.MALFUNCTION->active;
        screen.LIFE_TIME = 1000;
        shift.show_camera(c.send_from);
        screen.report(c.category);
        c.during(shift);
        // Read after `during`, unlike fixed_before, because that step may itself raise the count.
        // In the intruder case it goes from 0 to 1 there, and the fix must bring it back to 0.
        const int count_before = system.anomaly_count;
        // The wait ends on a whole frame, so the tolerance is a frame and a half, 0.025 seconds.
        EXPECT_NEAR(until_resolved(shift), 6.0, 1.5 / 60);

        EXPECT_EQ(system.fixed_anomalies, fixed_before + (c.found ? 1 : 0));
        EXPECT_EQ(system.anomaly_count, count_before - (c.found ? 1 : 0));
        std::vector<std::string> active;
        // The list leaves the malfunction out: in the case of malf sent from camera 1 it is still
        // active, yet the expected list is empty. No case leaves more than one name, so the order
        // of the list does not matter.
        for (game::CAnomaly* a : system.get_active_anomalies()) active.push_back(a->name());
        EXPECT_EQ(active, c.still_active);
        const bool malf = std::string(c.category) == "malf";
        if (malf) {
            // A malf report that finds nothing must leave the malfunction running: true before and
            // not found gives true, true before and found gives false.
            EXPECT_EQ(system.MALFUNCTION->active, malfunction_before && !c.found);
        }
        // Only the fix of an anomaly object gives 3 % of the budget back; a malfunction's gives nothing.
        EXPECT_EQ(screen.LIFE_TIME, 1000 + (c.found && !malf ? 432 : 0));
        if (c.found) {
            EXPECT_EQ(result_text(shift), "Anomaly fixed");
            // No frame runs between the one that resolved the report and this look, so the static
            // must still be almost opaque.
            auto* flash = dynamic_cast<platform::CanvasItem*>(screen.get_node("static"));
            ASSERT_NE(flash, nullptr);
            EXPECT_GT(flash->modulate.a, 0.9) << "a fix flashes the static";
        } else {
            const std::string name = system.get_category_string(c.category);
            EXPECT_EQ(result_text(shift), "Not found on this camera: " + name + "!");
        }
        const auto results = shift.trace("report_result");
        // Fatal on a mismatch, since the next line indexes the first result.
        ASSERT_EQ(results.size(), 1u);
        // The trace must name the sending camera even in the cases that had switched to camera 0
        // by the time of the answer.
        EXPECT_NE(results[0].find("camera=" + std::to_string(c.send_from)), std::string::npos) << results[0];
    }
}

TEST(Report, ASecondReportWhilePendingIsDroppedAndTheButtonWaits) {
    test::Shift shift("reports", QUIET);
    auto& screen = shift.screen();
    shift.activate("cam1/a");
    shift.show_camera(1);
    auto* button = dynamic_cast<game::CButton*>(screen.get_node("hud/CAnimator/ui_report/report"));
    ASSERT_NE(button, nullptr);
    // The state of cam1/a lacks this category, so the first report finds nothing. Had the second
    // one replaced it, cam1/a would be fixed and the check on it below would fail.
    screen.report("appeared");
    EXPECT_TRUE(screen.REPORT_IS_PENDING);
    EXPECT_TRUE(button->disabled);
    shift.seconds(1.0);
    screen.report("moved");  // would have found cam1/a
    // One of the six seconds has passed already, so five remain. A wait restarted by the second
    // report would take six.
    EXPECT_NEAR(until_resolved(shift), 5.0, 1.5 / 60) << "the first report keeps its own time";
    EXPECT_FALSE(button->disabled);
    EXPECT_TRUE(shift.anomaly("cam1/a").activated);
    // A dropped report leaves no report_sent line, so just the first one is in the trace.
    EXPECT_EQ(shift.trace("report_sent").size(), 1u);
    // Once resolved, the next report goes through at once.
    screen.report("moved");
    until_resolved(shift);
    EXPECT_FALSE(shift.anomaly("cam1/a").activated);
}

TEST(Report, FastPendingTimeHalvesTheWait) {
    for (bool fast : {false, true}) {
        // QUIET is constant and shared by the tests, so each turn extends a copy.
        test::Rules rules = QUIET;
        rules.push_back({"fast_pending_time", fast});
        test::Shift shift("reports", rules);
        // Checks the rule's value by itself, then the frames below show that the pending report
        // really waits that long.
        EXPECT_DOUBLE_EQ(shift.system().get_report_time(), fast ? 3.0 : 6.0);
        shift.activate("cam1/a");
        shift.show_camera(1);
        shift.screen().report("moved");
        EXPECT_NEAR(until_resolved(shift), fast ? 3.0 : 6.0, 1.5 / 60);
        EXPECT_FALSE(shift.anomaly("cam1/a").activated);
    }
}

TEST(Report, MalfunctionsDoNotCountTowardTheMaximumOfActiveAnomalies) {
    test::Rules rules = QUIET;
    rules.push_back({"max_anomalies_active", 4});
    test::Shift shift("reports", rules);
    for (const char* key : {"cam1/a", "cam1/b", "cam2/x"}) shift.activate(key);
    shift.system().MALFUNCTION->try_to_active(2);
    // The malfunction is in this count, three anomalies and one malfunction making 4, but the
    // limit check below leaves it out and compares 3 with 4.
    EXPECT_EQ(shift.system().anomaly_count, 4);
    EXPECT_FALSE(shift.system().range_of_anomalies_reached());
    const int budget = shift.screen().LIFE_TIME;
    shift.seconds(1.0);
    EXPECT_EQ(shift.screen().LIFE_TIME, budget) << "three anomalies and a malfunction drain nothing";
    // The limit is lowered in the running shift, with the same things active: 3 now meets 3 and
    // the drain begins.
    shift.game().map_settings->change_setting("max_anomalies_active", 3);
    EXPECT_TRUE(shift.system().range_of_anomalies_reached());
    shift.seconds(1.0);
    // One unit a frame, 60 in a second. The budget read before the first second still serves, as
    // that second took nothing.
    EXPECT_EQ(shift.screen().LIFE_TIME, budget - 60);
}

TEST(ReportMenu, EveryCaptionWithItsKeyFitsItsButton) {
    // Started by hand further down, so that the keys saved here are in place before the shift and
    // its menu exist.
    test::Shift shift("russian_town", QUIET, false, WATCHPOST_DATA_ROOT);
    auto& kb = *shift.game().keybinding;
    kb.save_kb("report_vanished", platform::Array{"escape"});
    kb.save_kb("report_moved", platform::Array{"backspace"});
    shift.start();
    shift.screen().new_menu("report_menu");
    shift.frames();
    std::vector<game::ReportButton*> buttons;
    // A std::function because the lambda calls itself through the captured reference, which a
    // plain `auto` lambda could not do.
    std::function<void(platform::Node&)> collect = [&](platform::Node& n) {
        if (auto* row = dynamic_cast<game::ReportButton*>(&n)) buttons.push_back(row);
        for (const auto& c : n.children()) collect(*c);
    };
    collect(shift.screen());
    ASSERT_EQ(buttons.size(), 7u);
    for (game::ReportButton* row : buttons) {
        game::CButton* b = row->get_button();
        ASSERT_NE(b, nullptr);
        const std::string text = b->get_text();
        SCOPED_TRACE(text);
        auto font = shift.game().resource_loader->get_font(b->font_name);
        ASSERT_TRUE(font && font->valid());
        // Measures the caption with the button's own font and size. Only the width is compared.
        EXPECT_LE(font->measure(text, b->label->font_size).x, game::ReportButton::SIZE_PC.x);
        if (row->_keybind == "report_vanished") {
            // The saved key name is in lower case and the caption shows it in capitals.
            EXPECT_NE(text.find("(ESCAPE)"), std::string::npos);
        }
        if (row->_keybind == "report_appeared") {
            // This key was not rebound, so its caption shows that the two saves left the other
            // rows alone.
            EXPECT_NE(text.find("(1)"), std::string::npos);
        }
    }
}
