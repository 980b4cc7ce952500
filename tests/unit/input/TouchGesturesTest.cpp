/*
 * Plays written finger strokes into TouchGestures and compares the gestures that come out,
 * together with the tick they came in. Each stroke is a list of touches that play() groups by tick
 * and hands to step(), one call per tick. The table covers taps, sideways swipes, long presses and
 * the strokes that must give nothing; a separate test covers reset().
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input/TouchGestures.hpp"

using platform::InputEvent;
using platform::TouchGestures;

namespace {

constexpr double DT = 1.0 / 60.0;
using K = InputEvent::Kind;

// One event of a stroke. Touches with the same tick go into one step() call in the order they are
// written, which is how a tap within one tick is played.
struct Touch {
    int tick;
    K kind;
    int finger;
    double x, y;
};

std::string name(TouchGestures::Kind k) {
    switch (k) {
        case TouchGestures::Kind::Tap: return "tap";
        case TouchGestures::Kind::SwipeLeft: return "swipe_left";
        case TouchGestures::Kind::SwipeRight: return "swipe_right";
        case TouchGestures::Kind::LongPress: return "long_press";
    }
    return "";
}

// Plays the touches tick by tick for 120 ticks; each gesture as "TICK name".
std::vector<std::string> play(const std::vector<Touch>& touches) {
    // New for each stroke, so no finger or elapsed time carries over from the case before.
    TouchGestures gestures;
    std::vector<std::string> out;
    for (int tick = 0; tick < 120; ++tick) {
        // Stays empty on most ticks, and step() is still called: time advances by DT per call, and
        // a long press is reported without any event in its tick.
        std::vector<InputEvent> events;
        for (const Touch& t : touches)
            if (t.tick == tick) events.push_back({t.kind, t.finger, {t.x, t.y}});
        for (const auto& g : gestures.step(events, DT)) out.push_back(std::to_string(tick) + " " + name(g.kind));
    }
    return out;
}

struct Case {
    const char* what;
    std::vector<Touch> touches;
    std::vector<std::string> expected;
};

}  // namespace

// Expected entries hold the tick too, so a gesture at the wrong moment fails. The long press
// starts at tick 10 and is due at tick 39: ticks 10 to 39 are 30 steps of 1/60 s, half a second.
TEST(TouchGestures, TableOfStrokes) {
    // The strokes lie on both sides of the limits. Ending 30 across and 20 down is still a tap,
    // 250 to the left in 8 ticks is a swipe, but 150 sideways is too short and 400 over 60 ticks
    // too slow. A finger that moves 100 away and comes back gives no long press, so having moved
    // is remembered. A second finger spoils the stroke until all fingers are up.
    const std::vector<Case> cases = {
        {"a tap", {{10, K::TouchDown, 0, 900, 500}, {14, K::TouchUp, 0, 900, 500}}, {"14 tap"}},
        {"a short move under the threshold is a tap",
         {{10, K::TouchDown, 0, 900, 500}, {12, K::TouchMove, 0, 925, 515}, {14, K::TouchUp, 0, 930, 520}},
         {"14 tap"}},
        {"a tap within one tick", {{10, K::TouchDown, 0, 900, 500}, {10, K::TouchUp, 0, 900, 500}}, {"10 tap"}},
        {"a swipe to the left",
         {{10, K::TouchDown, 0, 1200, 500}, {14, K::TouchMove, 0, 1050, 520}, {18, K::TouchUp, 0, 950, 530}},
         {"18 swipe_left"}},
        {"a swipe to the right", {{10, K::TouchDown, 0, 700, 500}, {30, K::TouchUp, 0, 1000, 450}}, {"30 swipe_right"}},
        {"a vertical swipe is nothing", {{10, K::TouchDown, 0, 900, 200}, {18, K::TouchUp, 0, 960, 800}}, {}},
        {"a slanted one is nothing", {{10, K::TouchDown, 0, 900, 200}, {18, K::TouchUp, 0, 1200, 400}}, {}},
        {"sideways but too short is nothing", {{10, K::TouchDown, 0, 900, 500}, {18, K::TouchUp, 0, 1050, 500}}, {}},
        {"sideways but too slow is nothing",
         {{10, K::TouchDown, 0, 900, 500}, {12, K::TouchMove, 0, 1000, 500}, {70, K::TouchUp, 0, 1300, 500}}, {}},
        {"a long press, reported while held",
         {{10, K::TouchDown, 0, 900, 500}, {20, K::TouchMove, 0, 920, 510}, {80, K::TouchUp, 0, 920, 510}},
         {"39 long_press"}},
        {"a long press that moves is nothing",
         {{10, K::TouchDown, 0, 900, 500}, {20, K::TouchMove, 0, 1000, 500}, {25, K::TouchMove, 0, 900, 500},
          {80, K::TouchUp, 0, 900, 500}},
         {}},
        {"two fingers make nothing, not even the first one's swipe",
         {{10, K::TouchDown, 0, 1200, 500}, {12, K::TouchDown, 1, 1300, 600}, {16, K::TouchMove, 0, 700, 500},
          {18, K::TouchUp, 0, 700, 500}, {19, K::TouchUp, 1, 1300, 600}},
         {}},
        {"two fingers held make no long press",
         {{10, K::TouchDown, 0, 900, 500}, {11, K::TouchDown, 1, 1000, 500}, {80, K::TouchUp, 0, 900, 500},
          {80, K::TouchUp, 1, 1000, 500}},
         {}},
        {"once all have lifted a finger taps again",
         {{10, K::TouchDown, 0, 900, 500}, {11, K::TouchDown, 1, 1000, 500}, {13, K::TouchUp, 0, 900, 500},
          {14, K::TouchUp, 1, 1000, 500}, {20, K::TouchDown, 1, 900, 500}, {22, K::TouchUp, 1, 900, 500}},
         {"22 tap"}},
        {"a lift of a finger never seen down is nothing", {{10, K::TouchUp, 3, 900, 500}}, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(play(c.touches), c.expected) << c.what;
}

TEST(TouchGestures, ResetForgetsTheFingersDown) {
    TouchGestures gestures;
    gestures.step({{K::TouchDown, 0, {900, 500}}}, DT);
    gestures.reset();
    // Sixty ticks are one second, twice the time of a long press, so a finger still remembered
    // would show up here. Its late lift must not become a tap either.
    for (int i = 0; i < 60; ++i) EXPECT_TRUE(gestures.step({}, DT).empty());
    EXPECT_TRUE(gestures.step({{K::TouchUp, 0, {900, 500}}}, DT).empty());
}
