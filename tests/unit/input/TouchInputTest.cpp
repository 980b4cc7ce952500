/*
 * Follows fingers from their two sources into InputState and checks what the state makes of them.
 * InputScript turns text lines into finger events and can write such events back as lines;
 * SdlFingers turns SDL's touch events into small finger numbers and screen positions. In
 * InputState the first finger also acts as the mouse, so the tests look at both the fingers and
 * the pointer. Events are kept per frame, which is why each frame is begun before anything is fed
 * in.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <string>
#include <vector>

#include "platform/backend/headless/InputScript.hpp"
#include "platform/backend/sdl/SdlFingers.hpp"
#include "platform/core/Log.hpp"
#include "platform/input/InputState.hpp"

using platform::InputEvent;
using platform::InputScript;
using platform::InputState;
using platform::Vector2;

namespace {

// Every finger event of frames 0..last, as "FRAME kind finger x y".
std::vector<std::string> fingers_seen(const InputScript& script, std::uint64_t last,
                                      const InputScript::Hooks& hooks = {}) {
    // One state for all frames, because a finger put down in one frame is moved or lifted in a
    // later one.
    InputState in;
    std::vector<std::string> seen;
    for (std::uint64_t f = 0; f <= last; ++f) {
        in.begin_frame();
        script.apply(f, in, hooks);
        for (const InputEvent& e : in.finger_events_this_frame()) seen.push_back(InputScript::line(f, e));
    }
    return seen;
}

}  // namespace

TEST(TouchScript, FingersPlayAsWrittenAndTheirRecordedLinesPlayTheSame) {
    // A line holds the frame, the kind, the finger and X Y. The 100.5 checks that a fraction
    // survives being recorded and parsed again.
    const std::string text = "10 touch_down 0 960 540\n11 touch_down 1 100.5 200\n12 touch_move 0 700 541\n"
                             "12 touch_up 1 100.5 200\n14 touch_up 0 650 545\n";
    InputScript script;
    std::string error;
    ASSERT_TRUE(script.parse(text, "s", error)) << error;
    // Frame 20 lies past the last line at 14, so the whole script is played.
    const auto seen = fingers_seen(script, 20);
    EXPECT_EQ(seen, (std::vector<std::string>{"10 touch_down 0 960 540", "11 touch_down 1 100.5 200",
                                              "12 touch_move 0 700 541", "12 touch_up 1 100.5 200",
                                              "14 touch_up 0 650 545"}));
    std::string again;
    for (const auto& line : seen) again += line + "\n";
    InputScript replayed;
    ASSERT_TRUE(replayed.parse(again, "r", error)) << error;
    EXPECT_EQ(fingers_seen(replayed, 20), seen);

    // In a window the script's pixels are the window's.
    InputScript::Hooks hooks;
    // Doubles each position: 960 540 in the script arrives as 1920 1080. Playing to frame 10
    // leaves just the first line.
    hooks.window_to_screen = [](Vector2 p) { return p * 2.0; };
    EXPECT_EQ(fingers_seen(script, 10, hooks), std::vector<std::string>{"10 touch_down 0 1920 1080"});
}

TEST(TouchScript, BadFingerLinesStopTheScriptWithTheirLine) {
    const std::string why = ": touch_down needs a finger 0 to 9 and X Y";
    // Finger 10 and -1 are out of range, and x is no number; other lines have a coordinate too few
    // or too many. nan and inf can be read as numbers but are no place on a screen, so they are
    // refused as well.
    for (const char* line : {"1 touch_down 10 5 5", "1 touch_down 0 5", "1 touch_down x 5 5", "1 touch_down 0 5 5 5",
                             "1 touch_down 0 nan 5", "1 touch_down 0 5 inf", "1 touch_down -1 5 5"}) {
        InputScript script;
        std::string error;
        EXPECT_FALSE(script.parse(line, "s", error)) << line;
        EXPECT_EQ(error, "s:1" + why) << line;
    }
}

TEST(TouchState, TheFirstFingerHoldsThePointerAndALiftedOneLeavesNoPointer) {
    InputState in;
    EXPECT_TRUE(in.pointer_present());
    // Finger 0 comes first and takes the mouse's part: button 0 goes down at its position. Finger
    // 1 must change neither, whether it lands, moves or lifts.
    in.press_finger(0, {10, 20});
    in.press_finger(1, {500, 500});
    EXPECT_TRUE(in.is_mouse_just_pressed(0));
    EXPECT_EQ(in.mouse_position(), Vector2(10, 20));
    in.begin_frame();
    in.move_finger(1, {600, 600});
    in.release_finger(1, {600, 600});
    EXPECT_TRUE(in.is_mouse_held(0));
    EXPECT_EQ(in.mouse_position(), Vector2(10, 20));
    in.release_mouse(0);  // the window letting go of the mouse does not lift the finger
    EXPECT_TRUE(in.is_mouse_held(0));
    in.release_finger(0, {15, 25});
    EXPECT_TRUE(in.is_mouse_just_released(0));
    EXPECT_EQ(in.mouse_position(), Vector2(15, 25));
    EXPECT_FALSE(in.pointer_present());
    // The same spot where the finger lifted: setting the mouse position brings the pointer back
    // even if the value does not change.
    in.set_mouse_position({15, 25});
    EXPECT_TRUE(in.pointer_present());
    // Out of range, never down: nothing.
    in.press_finger(InputState::MAX_FINGERS, {1, 1});
    in.release_finger(3, {1, 1});
    // Fingers 0 and 1 are up by now, so an empty map shows that the press numbered MAX_FINGERS was
    // dropped.
    EXPECT_TRUE(in.fingers().empty());
}

namespace {

struct Fingers : ::testing::Test {
    void SetUp() override {
        platform::log::set_quiet(true);
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0);
    }
    void TearDown() override { SDL_QuitSubSystem(SDL_INIT_EVENTS); }
    // Queues one touch event as SDL would send it, with x and y as fractions from 0 to 1. The
    // input state sees it at the next frame().
    void push(Uint32 type, SDL_TouchID touch, SDL_FingerID finger, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = touch;
        e.tfinger.fingerId = finger;
        e.tfinger.x = x;
        e.tfinger.y = y;
        SDL_PushEvent(&e);
    }
    void frame() {
        // Hands the queued events to SdlFingers with a 1920 by 1080 screen, so 0.5, 0.5 becomes
        // 960, 540.
        input.begin_frame();
        SDL_Event e;
        while (SDL_PollEvent(&e)) fingers.handle(e, input, [](double x, double y) { return Vector2(x * 1920, y * 1080); });
    }

    platform::SdlFingers fingers;
    InputState input;
};

}  // namespace

TEST_F(Fingers, EachFingerDownTakesTheLowestFreeNumberAndTheMouseMadeFingersAreNone) {
    push(SDL_FINGERDOWN, 7, 1001, 0.5f, 0.5f);
    push(SDL_FINGERDOWN, 7, 1002, 0.25f, 0.5f);
    push(SDL_FINGERDOWN, SDL_MOUSE_TOUCHID, 1, 0.1f, 0.1f);
    frame();
    ASSERT_EQ(input.fingers().size(), 2u);
    EXPECT_EQ(input.fingers().at(0), Vector2(960, 540));
    EXPECT_EQ(input.fingers().at(1), Vector2(480, 540));
    // The order matters: the lift frees number 0, and the finger of touch device 8 takes it within
    // the same frame. Finger 1002 keeps number 1 and just moves.
    push(SDL_FINGERUP, 7, 1001, 0.5f, 0.75f);
    push(SDL_FINGERDOWN, 8, 1001, 0.75f, 0.25f);  // another screen's finger of the same id
    push(SDL_FINGERMOTION, 7, 1002, 0.5f, 0.25f);
    frame();
    EXPECT_EQ(input.fingers().at(0), Vector2(1440, 270));
    EXPECT_EQ(input.fingers().at(1), Vector2(960, 270));
    // The lift of the old finger 0, the landing of the new one and the move of finger 1. The lift
    // carries its own position, 0.5 * 1920 and 0.75 * 1080, although number 0 is in use again.
    ASSERT_EQ(input.finger_events_this_frame().size(), 3u);
    EXPECT_EQ(input.finger_events_this_frame()[0].kind, InputEvent::Kind::TouchUp);
    EXPECT_EQ(input.finger_events_this_frame()[0].pos, Vector2(960, 810));
    // Lifts both fingers without any SDL event, and the mouse button must not stay held after
    // them.
    fingers.release_all(input);
    EXPECT_TRUE(input.fingers().empty());
    EXPECT_FALSE(input.is_mouse_held(0));
}
