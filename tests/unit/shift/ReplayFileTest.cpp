/*
 * Checks the text form of a recorded shift: writing a ReplayFile, parsing it back and refusing
 * damaged input with a useful message. Nearly all tests start from sample(), which fills every
 * part of a replay, and sample_with(), which swaps or removes one line of its text so that a
 * single thing is wrong. MapSettings supplies the known rules and their ranges to both text() and
 * parse(), and INSTALLED supplies the maps that parse() accepts.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/replay/ReplayFile.hpp"
#include "game/shift/MapSettings.hpp"
#include "platform/input/InputState.hpp"

using game::ReplayFile;

namespace {

const std::vector<std::string> INSTALLED = {"russian_town", "cottage_in_hills"};

// The values are picked to be easy to lose on the way through text: a seed above the signed 32-bit
// limit of 2147483647, a rule at the top of its range, an action bound to no key, a fractional
// mouse position and typed text with blanks at both ends.
ReplayFile sample(const game::MapSettings& s) {
    ReplayFile r;
    r.shift = {"cottage_in_hills", s.default_settings.duplicate(), 4000000000u};
    r.shift.rules.set("fast_time", true);
    r.shift.rules.set("anomaly_delay", 120);
    r.tags = {"releasef"};
    r.bindings = {{"cam_left", {"a", "left"}}, {"close_menu", {}}};
    r.first_night = true;
    r.options = {{"pause_on_focus_loss", false}, {"ask_before_leaving", true}};
    r.ticks = 14401;
    r.outcome = {"won", "6:00", 3, 5};
    r.input = "0 mouse_move 960 540\n12 key_down d\n13 key_up d\n40 mouse_move 100.25 7\n41 mouse_down 0\n"
              "42 mouse_up 0\n50 text \" a \"\n60 wheel -1\n65 pad_down dpleft\n66 pad_up dpleft\n70 focus_out\n";
    return r;
}

// The sample's text with one line replaced (or, for an empty `with`, left out).
std::string sample_with(const game::MapSettings& s, const std::string& starts, const std::string& with) {
    const std::string text = sample(s).text(s);
    // The search includes the newline before the line, so a match inside a line does not count and
    // the file's first line can't be replaced. Adding 1 steps onto the line itself; when nothing
    // is found, npos + 1 wraps round to 0, which the next line tests for.
    const auto at = text.find("\n" + starts) + 1;
    if (at == 0) return text;
    const auto end = text.find('\n', at);
    // The text goes on after the old line's newline, so an empty replacement removes the whole
    // line and leaves no blank one.
    return text.substr(0, at) + with + (with.empty() ? "" : "\n") + text.substr(end + 1);
}

}  // namespace

TEST(ReplayFile, WrittenAndReadBackItIsTheSameShift) {
    game::MapSettings s;
    const ReplayFile r = sample(s);
    ReplayFile back;
    std::string error;
    ASSERT_TRUE(ReplayFile::parse(r.text(s), "r", s, INSTALLED, back, error)) << error;
    EXPECT_EQ(back.shift.map, r.shift.map);
    EXPECT_EQ(back.shift.seed, r.shift.seed);
    EXPECT_EQ(back.shift.rules, r.shift.rules);
    EXPECT_EQ(back.tags, r.tags);
    EXPECT_EQ(back.bindings, r.bindings);
    EXPECT_EQ(back.first_night, r.first_night);
    EXPECT_EQ(back.options, r.options);
    EXPECT_EQ(back.ticks, r.ticks);
    EXPECT_EQ(back.outcome, r.outcome);
    EXPECT_EQ(back.input, r.input);
    // Writing the parsed replay again must give the same text, which also covers any line the
    // field checks above leave out.
    EXPECT_EQ(back.text(s), r.text(s));
    EXPECT_EQ(back.script.last_frame(), 70u);

    // The events come back as the same writes into the input state, text spaces and all.
    platform::InputState state;
    std::vector<std::string> seen;
    // Each event is turned back into script text with the frame fixed at 0, which is why every
    // expected line starts with 0 whatever frame it was recorded on.
    state.on_event = [&](const platform::InputEvent& e) { seen.push_back(platform::InputScript::line(0, e)); };
    for (std::uint64_t t = 0; t <= 70; ++t) back.script.apply(t, state, {});
    // Ten lines for the eleven recorded events: the focus_out on frame 70 does not arrive through
    // on_event.
    const std::vector<std::string> expected = {"0 mouse_move 960 540", "0 key_down d",    "0 key_up d",
                                               "0 mouse_move 100.25 7", "0 mouse_down 0", "0 mouse_up 0",
                                               "0 text \" a \"",       "0 wheel -1",
                                               "0 pad_down dpleft",     "0 pad_up dpleft"};
    EXPECT_EQ(seen, expected);
}

TEST(ReplayFile, BrokenFilesAreRefusedWithTheLineAndTheReason) {
    game::MapSettings s;
    struct Case {
        std::string text;
        const char* reason;  // part of the message
    };
    // Numeric rows sit just past a limit: seed 4294967296 is 2^32, one more than 32 bits hold, and
    // 5184001 is one tick over 24 * 3600 * 60 = 5184000. The row that cuts the text at the first
    // "\n0 " drops both the input line and all events, whereas the row before it keeps the events
    // and so gets a different message. Event rows are appended with frames after the sample's last
    // one, 70, so that frame order is not what they break.
    const Case cases[] = {
        {"", "empty file"},
        {"\x89PNG\r\n\x1a\n\0\0\0", "not a replay"},
        {"replay 1\n", "version 1, recorded by an earlier game whose anomalies came by other dice"},
        {"replay 3\n", "version 3"},
        {"replay 0\n", "version 0"},
        {"replay 99999999999999999999\n", "version"},
        {sample_with(s, "map ", "map lighthouse"), "not installed"},
        {sample_with(s, "map ", ""), "no \"map\" line"},
        {sample_with(s, "seed ", "seed 4294967296"), "seed"},
        {sample_with(s, "seed ", "seed -1"), "seed"},
        {sample_with(s, "rule anomaly_delay", "rule anomaly_delay 500"), "anomaly_delay takes a whole number from 1 to 120"},
        {sample_with(s, "rule god_mode", "rule god_mode 1"), "god_mode takes true or false"},
        {sample_with(s, "rule god_mode", "rule gravity 3"), "unknown rule"},
        {sample_with(s, "rule god_mode", ""), "lacks the rule god_mode"},
        {sample_with(s, "rule god_mode", "rule god_mode true\nrule god_mode false"), "a second value"},
        {sample_with(s, "binding close_menu", "binding close_menu nosuchkey"), "unknown key \"nosuchkey\""},
        {sample_with(s, "binding close_menu", "binding cam_left d"), "a second binding of cam_left"},
        {sample_with(s, "binding close_menu", "binding"), "names its action"},
        {sample_with(s, "first_night ", "first_night yes"), "first_night is true or false"},
        {sample_with(s, "first_night ", "first_night true\nfirst_night false"), "a second \"first_night\""},
        {sample_with(s, "option ask", "option captions true"), "unknown option \"captions\""},
        {sample_with(s, "option ask", "option ask_before_leaving 1"), "ask_before_leaving is true or false"},
        {sample_with(s, "option ask", "option ask_before_leaving true false"), "ask_before_leaving is true or false"},
        {sample_with(s, "option ask", "option pause_on_focus_loss true"), "a second value for the option pause_on_focus_loss"},
        {sample_with(s, "ticks ", "ticks many"), "ticks"},
        {sample_with(s, "ticks ", "ticks 18446744073709551615"), "ticks is at most 5184000 (a day of play)"},
        {sample_with(s, "ticks ", "ticks 5184001"), "ticks is at most 5184000"},
        {sample_with(s, "ticks ", "ticks 5\nticks 6"), "a second \"ticks\""},
        {sample_with(s, "result ", "result won time=6:00"), "result reads"},
        {sample_with(s, "result ", "result perhaps time=6:00 fixed=1 appeared=1"), "result reads"},
        {sample_with(s, "result ", "result won time=6:00 fixed=-1 appeared=1"), "result reads"},
        {sample_with(s, "tags ", "weather rain"), "unknown line"},
        {sample_with(s, "input", ""), "an input event before the \"input\" line"},
        {sample_with(s, "input", "").substr(0, sample_with(s, "input", "").find("\n0 ") + 1), "no \"input\" line"},
        {sample(s).text(s) + "80 key_down nosuchkey\n", "unknown key name"},
        {sample(s).text(s) + "x mouse_move 1 2\n", "frame number"},
        {sample(s).text(s) + "90 mouse_down 7\n", "button"},
    };
    for (const auto& c : cases) {
        ReplayFile out;
        std::string error;
        EXPECT_FALSE(ReplayFile::parse(c.text, "bad.replay", s, INSTALLED, out, error)) << c.text;
        EXPECT_NE(error.find(c.reason), std::string::npos) << "'" << error << "' lacks '" << c.reason << "'";
        // rfind with position 0 can match at the start alone, so this asks that the message begin
        // with the file name.
        EXPECT_EQ(error.rfind("bad.replay:", 0), 0u) << error;
    }
}

TEST(ReplayFile, AnEventLineIsNamedByItsLineInTheFile) {
    game::MapSettings s;
    const std::string text = sample(s).text(s) + "80 key_down nosuchkey\n";
    // The text ends in a newline, so the number of newlines is the number of its last line, the
    // bad one. The message has to count from the top of the file and not from the start of the
    // input part.
    const auto line = std::count(text.begin(), text.end(), '\n');
    ReplayFile out;
    std::string error;
    ASSERT_FALSE(ReplayFile::parse(text, "bad.replay", s, INSTALLED, out, error));
    EXPECT_EQ(error.rfind("bad.replay:" + std::to_string(line) + ":", 0), 0u) << error;
}

TEST(ReplayFile, BlanksAroundATagsCommaAreNoPartOfATag) {
    // A file edited by hand: what it reads writes back as it reads, the tags without blanks.
    game::MapSettings s;
    ReplayFile r;
    std::string error;
    ASSERT_TRUE(ReplayFile::parse(sample_with(s, "tags ", "tags release_a , releasef"), "r", s, INSTALLED, r, error))
        << error;
    // The blanks on both sides of the comma are gone, while the two tags stay separate.
    EXPECT_EQ(r.tags, (std::set<std::string>{"release_a", "releasef"}));
    ReplayFile back;
    ASSERT_TRUE(ReplayFile::parse(r.text(s), "r", s, INSTALLED, back, error)) << error;
    EXPECT_EQ(back.text(s), r.text(s));
}

TEST(ReplayFile, AFileWithoutHintOrOptionLinesPlaysWithoutHintsAndWithTheWatchersOptions) {
    game::MapSettings s;
    std::string text = sample(s).text(s);
    for (const std::string line : {"\nfirst_night ", "\noption "})
        for (auto at = text.find(line); at != std::string::npos; at = text.find(line))
            text.erase(at + 1, text.find('\n', at + 1) - at);
    ReplayFile out;
    std::string error;
    ASSERT_TRUE(ReplayFile::parse(text, "bare.replay", s, INSTALLED, out, error)) << error;
    EXPECT_FALSE(out.first_night);
    EXPECT_TRUE(out.options.empty());
    EXPECT_EQ(out.input, sample(s).input);
}
