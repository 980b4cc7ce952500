#include <gtest/gtest.h>

#include "platform/backend/headless/InputScript.hpp"
#include "platform/input/InputState.hpp"
#include "platform/input/PadButtons.hpp"

namespace {

using platform::InputScript;
using platform::InputState;
using platform::pad_button_from_name;

// Runs frames first..last of a script into one input state, as the headless loop does.
void play(const InputScript& script, InputState& in, std::uint64_t first, std::uint64_t last) {
    for (std::uint64_t f = first; f <= last; ++f) {
        in.begin_frame();
        script.apply(f, in, {});
    }
}

}  // namespace

TEST(PadButtons, EveryNameOfTheControllerMappingRoundTrips) {
    for (const char* name : {"a", "b", "x", "y", "back", "start", "leftshoulder", "rightshoulder", "dpup", "dpdown",
                             "dpleft", "dpright", "leftstick", "rightstick"}) {
        SCOPED_TRACE(name);
        ASSERT_NE(pad_button_from_name(name), platform::PAD_NONE);
        EXPECT_EQ(platform::pad_button_name(pad_button_from_name(name)), name);
    }
    EXPECT_EQ(pad_button_from_name("DpLeft"), pad_button_from_name("dpleft"));
    EXPECT_EQ(pad_button_from_name("guide"), platform::PAD_NONE);
    EXPECT_EQ(pad_button_from_name(""), platform::PAD_NONE);
    EXPECT_EQ(platform::pad_button_name(999), "");
}

TEST(InputScriptPad, DownUpAndTapDriveThePad) {
    InputScript script;
    std::string error;
    ASSERT_TRUE(script.parse("10 pad_down a\n12 pad_up a\n20 pad_tap dpdown\n", "s", error)) << error;
    EXPECT_EQ(script.last_frame(), 21u);
    InputState in;
    const int a = pad_button_from_name("a"), down = pad_button_from_name("dpdown");
    play(script, in, 0, 10);
    EXPECT_TRUE(in.is_pad_held(a));
    EXPECT_EQ(in.pads_pressed_this_frame(), std::vector<int>{a});
    play(script, in, 11, 11);
    EXPECT_TRUE(in.is_pad_held(a));
    EXPECT_TRUE(in.pads_pressed_this_frame().empty());  // a press is news in its own frame only
    play(script, in, 12, 20);
    EXPECT_FALSE(in.is_pad_held(a));
    EXPECT_TRUE(in.is_pad_held(down));
    play(script, in, 21, 21);
    EXPECT_FALSE(in.is_pad_held(down));
}

TEST(InputScriptPad, BadPadLinesStopTheScriptWithTheirLine) {
    const std::pair<const char*, const char*> cases[] = {
        {"1 pad_down z", "s:1: unknown pad button 'z'"},
        {"# a comment\n2 pad_tap", "s:2: unknown pad button ''"},
        {"3 pad_up a b", "s:1: unknown pad button 'a b'"},
        {"4 pad_down guide", "s:1: unknown pad button 'guide'"},
    };
    for (const auto& [text, why] : cases) {
        SCOPED_TRACE(text);
        InputScript script;
        std::string error;
        EXPECT_FALSE(script.parse(text, "s", error));
        EXPECT_EQ(error, why);
        EXPECT_EQ(script.last_frame(), 0u);
    }
}

// A press that pressed a menu button is used up until it is let go; the next press is news again.
TEST(InputStateSwallow, AUsedPressIsHiddenUntilLetGo) {
    InputState in;
    const int enter = platform::key_code_from_name("enter"), a = pad_button_from_name("a");
    in.begin_frame();
    in.press_key(enter);
    in.press_pad(a);
    in.swallow_key(enter);
    in.swallow_pad(a);
    EXPECT_FALSE(in.is_key_down_in_frame(enter));
    EXPECT_TRUE(in.key_events_this_frame().empty());
    EXPECT_FALSE(in.is_pad_down_in_frame(a));
    EXPECT_TRUE(in.pads_pressed_this_frame().empty());
    in.begin_frame();
    in.press_key(enter);  // a repeat of the held key from the backend changes nothing
    EXPECT_FALSE(in.is_key_held(enter));
    in.release_key(enter);
    in.release_pad(a);
    EXPECT_TRUE(in.key_events_this_frame().empty());  // its release is no event either
    in.begin_frame();
    in.press_key(enter);
    in.press_pad(a);
    EXPECT_TRUE(in.is_key_held(enter));
    EXPECT_TRUE(in.is_pad_held(a));
}

TEST(InputStateSwallow, ATapWithinOneFrameLeavesNothingBehind) {
    InputState in;
    const int enter = platform::key_code_from_name("enter");
    in.begin_frame();
    in.press_key(enter);
    in.release_key(enter);
    in.swallow_key(enter);
    EXPECT_TRUE(in.key_events_this_frame().empty());
    in.begin_frame();
    in.press_key(enter);  // the next press is not taken for the release of the used one
    EXPECT_TRUE(in.is_key_held(enter));
    in.swallow_key(platform::key_code_from_name("tab"));  // not down: nothing to use up
    in.press_key(platform::key_code_from_name("tab"));
    EXPECT_TRUE(in.is_key_held(platform::key_code_from_name("tab")));
}
