// The debrief of a lost and a won shift of the shipped town: its rows are the
// shift's trace, its cause and totals the shift's end, and the shift's file
// names the same anomalies.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <sstream>

#include "game/content/LocationLoader.hpp"
#include "game/core/TextStore.hpp"
#include "game/core/TextFormat.hpp"
#include "game/screens/DebriefParts.hpp"
#include "game/screens/DebriefPopup.hpp"
#include "game/screens/DebriefTimeline.hpp"
#include "game/screens/ResultScreen.hpp"
#include "game/shift/ShiftLog.hpp"
#include "game/ui/CButton.hpp"
#include "platform/nodes/ColorRect.hpp"
#include "platform/nodes/Label.hpp"
#include "platform/os/FileSystem.hpp"
#include "unit/shift_logic/ShiftHarness.hpp"

namespace {

using Fields = std::map<std::string, std::string>;

// "FRAME name k=v ..." of the event lines; values here never hold spaces.
Fields fields_of(const std::string& rest) {
    // The first word, the event's name, is read and dropped. Each later word holding an '=' is
    // split at its first one, other words are skipped, and a repeated key keeps its last value:
    // "report_result camera=1 found=false" gives camera "1" and found "false".
    Fields out;
    std::istringstream in(rest);
    std::string word;
    in >> word;
    while (in >> word)
        if (auto eq = word.find('='); eq != std::string::npos) out[word.substr(0, eq)] = word.substr(eq + 1);
    return out;
}

// The rows the debrief must show, read from the trace alone: per camera its anomalies and
// faults in the order they came with how they ended, then its wrong reports; then the map's
// events. Clock times are left out (the trace stamps frames).
std::vector<std::string> rows_from_trace(test::Shift& shift) {
    struct Mark {
        std::string what;
        bool fixed = false;
    };
    // Anomalies and faults share one list per camera so that their common order of arrival is
    // kept. Wrong reports and map events are gathered apart because their rows come after.
    std::map<int, std::vector<Mark>> marks;
    std::map<int, std::vector<std::string>> wrong;
    std::vector<std::string> events;
    std::ifstream in(shift.trace_path());
    for (std::string line; std::getline(in, line);) {
        // Cuts off the frame stamp. In a line without a space find gives npos, and npos + 1 wraps
        // to 0, so the line is kept whole.
        const std::string rest = line.substr(line.find(' ') + 1);
        const std::string name = rest.substr(0, rest.find(' '));
        Fields f = fields_of(rest);
        // Lines without a camera go under -1, which the loop over the cameras below does not
        // reach.
        const int cam = f.count("camera") ? std::stoi(f["camera"]) : -1;
        if (name == "anomaly_activated") marks[cam].push_back({f["key"]});
        if (name == "malfunction_activated") marks[cam].push_back({"malfunction"});
        if (name == "anomaly_fixed" || name == "malfunction_fixed") {
            const std::string what = name == "anomaly_fixed" ? f["key"] : "malfunction";
            // Searched from the newest mark back, so a fix closes the latest one still standing.
            // Faults all bear the same word, and a key may come, be fixed and come again; marks
            // already fixed are passed over, so one fix line closes one mark at most.
            for (auto it = marks[cam].rbegin(); it != marks[cam].rend(); ++it)
                if (it->what == what && !it->fixed) {
                    it->fixed = true;
                    break;
                }
        }
        if (name == "report_result" && f["found"] == "false") wrong[cam].push_back(f["category"]);
        if (name == "map_event") events.push_back("event " + f["script"] + " deadly");
        // What the trace may log after the result adds no rows, just as it is no part of the
        // shift.
        if (name == "result") break;
    }
    std::vector<std::string> rows;
    // Goes by camera number, not by what the maps hold, so the rows follow the order of the
    // cameras. A camera without marks gets an empty list here and gives no row.
    for (int cam = 0; cam < shift.loader().get_camera_count(); ++cam) {
        const std::string title = shift.loader().get_camera_name(cam);
        for (const auto& m : marks[cam]) rows.push_back(title + " " + m.what + (m.fixed ? " fixed" : " standing"));
        for (const auto& c : wrong[cam]) rows.push_back(title + " wrong " + c);
    }
    rows.insert(rows.end(), events.begin(), events.end());
    return rows;
}

std::vector<std::string> without_clock_times(std::vector<std::string> rows) {
    // The space before the time goes with it: a row ending in " fixed 0:20" is left ending in "
    // fixed", which is how rows_from_trace writes it.
    static const std::regex time(" [0-9]+:[0-5][0-9]");
    for (auto& r : rows) r = std::regex_replace(r, time, "");
    return rows;
}

// Steps until the result screen's buttons are up, presses "Shift report" and returns the popup.
game::DebriefPopup* open_debrief(test::Shift& shift) {
    game::CButton* report = nullptr;
    // Allows up to 1800 steps for the result screen to come. Scene and button are looked up anew
    // on each step, since the desk may still be the current scene; until the result screen is
    // there the cast gives null.
    for (int i = 0; i < 60 * 30; ++i) {
        shift.frames();
        auto* scene = dynamic_cast<game::ResultScreen*>(shift.tree().current_scene());
        report = scene ? dynamic_cast<game::CButton*>(scene->find_child("report")) : nullptr;
        if (report && !report->disabled) break;
    }
    // The loop can also run out without a usable button. The fatal assertions of gtest need a
    // function returning void, so the failure is added here and the null makes the caller's
    // ASSERT_NE end the test.
    if (!report || report->disabled) {
        ADD_FAILURE() << "no shift report button came up";
        return nullptr;
    }
    report->press();
    shift.frames(30);
    return shift.tree().current_scene()->find_descendant<game::DebriefPopup>();
}

// The result screen's line of why the shift was lost.
std::string loss_line(test::Shift& shift) {
    auto* scene = shift.tree().current_scene();
    // A missing scene or label gives a text that the callers' expectations do not match, so the
    // test fails with it in the message instead of on a null pointer.
    auto* why = scene ? scene->get_node_as<platform::Label>("ui/why") : nullptr;
    return why ? why->text : "(no line)";
}

// Ten at once leaves room for the five anomalies that one test below brings up together. The lost
// shift starts with the same rules and lowers the limit while it runs.
const test::Rules QUICK_REPORTS = {{"fast_pending_time", true}, {"max_anomalies_active", 10}};

TEST(Debrief, AWonShiftShowsEveryAnomalyFixOrMissAndWrongReportOfItsTrace) {
    test::Shift shift("russian_town", QUICK_REPORTS, true, WATCHPOST_DATA_ROOT);
    // Camera 3 is on the screen while the anomalies come on cameras 1 and 2, and camera 1 is shown
    // just before the report that is to fix its window.
    shift.show_camera(3);
    shift.activate("cam1/11_window");
    shift.activate("cam2/20_sitter");
    shift.seconds(10);
    shift.screen().set_pause_mode(platform::PauseMode::Stop);  // a paused stretch is no reaction time
    shift.seconds(30);
    shift.screen().set_pause_mode(platform::PauseMode::Inherit);
    shift.seconds(10);
    shift.show_camera(1);
    shift.screen().report("intruder");  // fixes the window's shadow
    shift.seconds(5);
    shift.screen().report("sound");  // nothing of the kind there
    shift.seconds(5);
    shift.screen().win_game();
    game::DebriefPopup* popup = open_debrief(shift);
    ASSERT_NE(popup, nullptr);
    const game::ShiftRecord& record = shift.game().shift_log->record();
    EXPECT_TRUE(record.won);
    // Whole rows are compared in their order, so a row that is missing, extra or out of place
    // fails the test as much as a wrong text.
    EXPECT_EQ(without_clock_times(popup->timeline()->row_texts), rows_from_trace(shift));
    EXPECT_GE(record.appeared(), 2);
    EXPECT_GE(record.found(), 1);
    EXPECT_GE(record.wrong_reports.size(), 1u);
    // The mark is looked up by its key because the sitter, and whatever else the shift brought, is
    // in the same list.
    const auto fixed = std::find_if(record.anomalies.begin(), record.anomalies.end(),
                                    [](const game::AnomalyMark& m) { return m.key == "cam1/11_window"; });
    ASSERT_NE(fixed, record.anomalies.end());
    ASSERT_TRUE(fixed->fixed);
    EXPECT_EQ(fixed->fixed_by, "intruder");
    // The 10 seconds before the pause and the 10 after it make 20; with the paused 30 counted in
    // it would be 50.
    EXPECT_NEAR(fixed->reaction(), 20.0, 0.5) << "from its appearance to the sending of the report that fixed it";
    // Standing lasts longer than the reaction: the anomaly stays until the report has been worked
    // through, so the report time is added to the same 20 seconds.
    EXPECT_NEAR(fixed->stood(record.end), 20.0 + shift.system().get_report_time(), 0.5) << "to the report's result";
    EXPECT_NE(game::DebriefPopup::totals_text(record).find(std::to_string(record.found()) + " of " +
                                                           std::to_string(record.appeared())),
              std::string::npos);
    // With position 0 rfind can match only at the very start, so this tests the beginning of the
    // text and leaves the time after it open.
    EXPECT_EQ(game::DebriefPopup::cause_text(record).rfind("Survived to ", 0), 0u) << game::DebriefPopup::cause_text(record);
}

// The test key's win shows on the result screen and in its report as such, and is filed nowhere.
TEST(Debrief, AWinByTheTestKeySaysSoAndIsFiledNowhere) {
    test::Shift shift("russian_town", QUICK_REPORTS, true, WATCHPOST_DATA_ROOT);
    shift.seconds(3);
    shift.program().key_down("m");
    // One step runs between press and release, so the key is down while the program steps.
    shift.frames();
    shift.program().key_up("m");
    ASSERT_NE(open_debrief(shift), nullptr);
    const game::ShiftRecord& record = shift.game().shift_log->record();
    EXPECT_TRUE(record.won);
    EXPECT_EQ(record.cause, game::ShiftRecord::BY_KEY);
    // The text is cut before the last digit of the time, so any time under 0:10 passes and the
    // exact second of the win does not matter.
    EXPECT_EQ(game::DebriefPopup::cause_text(record).rfind("Won by the test key at 0:0", 0), 0u)
        << game::DebriefPopup::cause_text(record);
    auto* result = dynamic_cast<game::ResultScreen*>(shift.tree().current_scene());
    ASSERT_NE(result, nullptr);
    const auto* outcome = result->get_node_as<platform::Label>("ui/t1");
    ASSERT_NE(outcome, nullptr);
    EXPECT_EQ(outcome->text.rfind("Won by the test key. ", 0), 0u) << outcome->text;
    // The folder itself must be absent, not merely empty. The lost shift further down finds its
    // one file in this same place.
    const std::string user = shift.program().program().os().user_dir();
    EXPECT_FALSE(platform::fs::exists(platform::fs::join(user, "shifts")));
}

// Every stretch the report writes is the desk clock's, as its bars are drawn along it, at
// either clock speed: 40 real seconds are 0:20 on the clock, or 1:00 with the fast clock.
TEST(Debrief, ReactionsAndStandingAreWrittenInClockTimeAtEitherClockSpeed) {
    for (const bool fast : {false, true}) {
        SCOPED_TRACE(fast ? "fast clock" : "clock at its speed");
        // A copy for each round, so the second round does not carry two "fast_time" entries. The
        // shift is new as well, and neither clock nor record passes from one speed to the other.
        test::Rules rules = QUICK_REPORTS;
        rules.push_back({"fast_time", fast});
        test::Shift shift("russian_town", rules, true, WATCHPOST_DATA_ROOT);
        shift.show_camera(3);
        shift.activate("cam1/11_window");
        shift.activate("cam2/20_sitter");
        shift.seconds(40);
        shift.show_camera(1);
        shift.screen().report("intruder");
        shift.seconds(20);
        shift.screen().win_game();
        game::DebriefPopup* popup = open_debrief(shift);
        ASSERT_NE(popup, nullptr);
        const game::ShiftRecord& record = shift.game().shift_log->record();
        // Gives a copy of the mark, so window and sitter below do not depend on the record's list.
        const auto by_key = [&](const std::string& key) {
            return *std::find_if(record.anomalies.begin(), record.anomalies.end(),
                                 [&](const game::AnomalyMark& m) { return m.key == key; });
        };
        const game::AnomalyMark window = by_key("cam1/11_window"), sitter = by_key("cam2/20_sitter");
        ASSERT_TRUE(window.fixed);
        ASSERT_FALSE(sitter.fixed);
        // Taken from the clock stamps, not from the real seconds: 40 real seconds are 20 on the
        // plain clock and 60 on the fast one, with 1 allowed for the clock's whole seconds.
        const int reaction = window.reported.clock - window.appeared.clock;
        EXPECT_NEAR(reaction, fast ? 60 : 20, 1);
        const std::string totals = game::DebriefPopup::totals_text(record);
        EXPECT_NE(totals.find("Mean reaction: " + game::clock_text(reaction)), std::string::npos) << totals;
        // The sitter is not reported, so it stands from its appearance to the end of the shift,
        // longer than the window that was fixed on the way.
        EXPECT_NE(totals.find("Longest standing: " + game::clock_text(record.end.clock - sitter.appeared.clock)),
                  std::string::npos) << totals;
        // Runs to the fix, while the reaction above ends when the report is sent. The two differ
        // by the time the report takes, so neither can stand in for the other.
        const std::string stood = game::clock_text(window.fixed->clock - window.appeared.clock);
        EXPECT_EQ(game::debrief::outcome_text(window), "fixed in " + stood) << "as long as its bar on the timeline";
        const std::string bar_name = game::debrief::first_category_title(window.categories) + " " + stood;
        const auto& marks = popup->timeline()->children();
        // The timeline's children are of several kinds; the cast gives null for those that are no
        // labels, and they are passed over.
        EXPECT_TRUE(std::any_of(marks.begin(), marks.end(), [&](const auto& n) {
            auto* label = dynamic_cast<platform::Label*>(n.get());
            return label && label->text == bar_name;
        })) << "no bar named " << bar_name;
    }
}

// Five anomalies that came at one time on one camera lie in five lanes of its row, each a
// bar as thick as a name is tall at the least, not five thin lines.
TEST(Debrief, AnomaliesAtOneTimeOnOneCameraStayReadableBars) {
    test::Shift shift("russian_town", QUICK_REPORTS, true, WATCHPOST_DATA_ROOT);
    shift.show_camera(3);
    for (const char* key : {"cam1/11_window", "cam1/30_cat", "cam1/40_child", "cam1/50_bench", "cam1/80_lamp"})
        shift.activate(key);
    shift.seconds(3);
    shift.screen().win_game();
    game::DebriefPopup* popup = open_debrief(shift);
    ASSERT_NE(popup, nullptr);
    std::vector<platform::Rect2> bars;
    // No anomaly is reported here, so all five bars have the colour of standing ones. The legend
    // shows a sample of that colour, so it is caught too.
    for (const auto& child : popup->timeline()->children())
        if (auto* rect = dynamic_cast<platform::ColorRect*>(child.get()); rect && rect->color == game::debrief::STANDING)
            bars.push_back(rect->get_rect());
    // Sorting by the top edge puts the legend's sample last, where it can be dropped, and sets the
    // bars in order for the comparison of neighbours below.
    std::sort(bars.begin(), bars.end(), [](const platform::Rect2& a, const platform::Rect2& b) { return a.position.y < b.position.y; });
    bars.pop_back();  // the legend's swatch, below every row
    ASSERT_EQ(bars.size(), 5u);
    for (std::size_t i = 0; i < bars.size(); ++i) {
        EXPECT_GE(bars[i].size.y, 12.0) << "bar " << i;
        if (i > 0) {
            // Each bar must begin at or below the end of the one before it. As the bars are
            // sorted, checking neighbours is enough to show that no two overlap.
            EXPECT_GE(bars[i].position.y, bars[i - 1].position.y + bars[i - 1].size.y) << "bar " << i << " overlaps";
        }
    }
}

// The result screen's loss line writes the drain on the desk clock, as the time on shift
// above it: four real minutes of a shift lost at 2:00 are 2:00, not "240 s".
TEST(Debrief, TheLossLineWritesTheDrainOnTheDeskClock) {
    test::Shift shift("russian_town", QUICK_REPORTS, true, WATCHPOST_DATA_ROOT);
    // The record is filled in by hand, with just the fields for this loss, so its numbers are
    // exact and no shift has to be played to its end.
    game::ShiftRecord record;
    record.ended = true;
    record.cause = game::ShiftRecord::BY_BUDGET;
    record.standing_at_loss = 1;
    record.drained_seconds = 240;
    // 120 on the clock after 240 real seconds means the clock ran at half speed. The 240 drained
    // seconds are therefore 120 on the clock, written 2:00.
    record.end = {120, 240.0};
    EXPECT_EQ(game::ResultScreen::loss_text(record),
              "Unreported anomalies at the end: 1; too many stood for 2:00 in all.");
}

TEST(Debrief, ALostShiftNamesItsCauseAndWhatStoodAndItsFileNamesTheSameAnomalies) {
    test::Shift shift("russian_town", QUICK_REPORTS, true, WATCHPOST_DATA_ROOT);
    shift.show_camera(3);
    shift.activate("cam1/11_window");
    shift.activate("cam5/30_scarecrow");
    shift.seconds(3);
    // Set only after both anomalies are up. Two standing against a limit of 1 is too many, and the
    // shift is then lost while open_debrief steps it towards the result screen.
    shift.screen().LIFE_TIME = 1;
    shift.game().map_settings->change_setting("max_anomalies_active", 1);
    game::DebriefPopup* popup = open_debrief(shift);
    ASSERT_NE(popup, nullptr);
    const game::ShiftRecord& record = shift.game().shift_log->record();
    EXPECT_FALSE(record.won);
    EXPECT_EQ(record.cause, game::ShiftRecord::BY_BUDGET);
    EXPECT_EQ(without_clock_times(popup->timeline()->row_texts), rows_from_trace(shift));
    EXPECT_NE(game::DebriefPopup::cause_text(record).find("too many anomalies"), std::string::npos);
    EXPECT_EQ(record.standing_at_loss, 2);
    // The text is matched up to the semicolon; the drained time after it depends on the run.
    EXPECT_EQ(loss_line(shift).rfind("Unreported anomalies at the end: 2;", 0), 0u) << loss_line(shift);

    const std::string folder = platform::fs::join(shift.program().program().os().user_dir(), "shifts");
    const auto files = platform::fs::list_dir(folder);
    ASSERT_EQ(files.size(), 1u);
    const std::string json = *platform::fs::read_text_file(platform::fs::join(folder, files[0].name));
    const auto starts = shift.trace("shift_start");
    ASSERT_EQ(starts.size(), 1u);
    // The code is taken from the trace and looked for in the file, so the two are held against
    // each other and not against a code written here.
    const std::string code = fields_of(starts[0])["code"];
    EXPECT_EQ(code.size(), 19u) << code;
    EXPECT_NE(json.find("\"code\": \"" + code + "\""), std::string::npos) << "the code that starts this shift again";
    EXPECT_NE(json.find("\"cause\": \"budget\""), std::string::npos);
    // Goes through the whole trace, so anomalies the shift brought by itself must be in the file
    // as well as the two activated above.
    for (const auto& line : shift.trace("anomaly_activated"))
        EXPECT_NE(json.find("\"key\": \"" + fields_of(line)["key"] + "\""), std::string::npos) << line;
}

TEST(Debrief, ALossByTheRakeNamesTheEventFromTheMapsTexts) {
    test::Shift shift("russian_town", {{"anomaly_delay", test::NO_MALFUNCTIONS}}, true, WATCHPOST_DATA_ROOT);
    // Camera 1 is shown first so that the anomaly of camera 0 comes out of sight; the later switch
    // to camera 0 is what spots it.
    shift.show_camera(1);
    shift.activate("cam0/z_left");
    shift.show_camera(0);  // spotted: the rake comes closer and ends the shift unless reported
    game::DebriefPopup* popup = open_debrief(shift);
    ASSERT_NE(popup, nullptr);
    const game::ShiftRecord& record = shift.game().shift_log->record();
    EXPECT_EQ(record.cause, game::ShiftRecord::BY_EVENT);
    EXPECT_EQ(record.event_script, "rake");
    EXPECT_EQ(without_clock_times(popup->timeline()->row_texts), rows_from_trace(shift));
    // The event's name is fetched from the text store, so rewording it in the map's texts does not
    // break the test.
    EXPECT_NE(game::DebriefPopup::cause_text(record).find(game::TextParser().get_text("event_russian_town_rake")), std::string::npos)
        << game::DebriefPopup::cause_text(record);
    EXPECT_EQ(loss_line(shift), "The shift ended: " + game::TextParser().get_text("event_russian_town_rake") + ".");
}

}  // namespace
