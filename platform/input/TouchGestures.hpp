#pragma once
// TouchGestures: tells taps, horizontal swipes and long presses from the
// fingers' events, one tick at a time. Distances are in configured-screen
// pixels, so a gesture is the same share of the picture on any window; time is
// the ticks' own, so a replay sees the same gestures.
//
//   TouchGestures gestures;
//   for (const auto& g : gestures.step(input.finger_events_this_frame(), delta))
//       if (g.kind == TouchGestures::Kind::SwipeLeft) ...
//
// One finger alone makes a gesture: a second finger down while one is down
// spoils the gesture of every finger down, until all have lifted.
//   - Tap: lifted before LONG_PRESS_SECONDS, never farther than STILL_PIXELS
//     from where it went down.
//   - SwipeLeft / SwipeRight: lifted within SWIPE_SECONDS, at least
//     SWIPE_PIXELS left or right of where it went down, and at least twice as
//     far sideways as up or down (a vertical swipe is nothing).
//   - LongPress: held LONG_PRESS_SECONDS, never farther than STILL_PIXELS;
//     reported while it is still down, and its lift is nothing more.

#include <map>
#include <vector>

#include "platform/core/Variant.hpp"
#include "platform/input/InputState.hpp"

namespace platform {

class TouchGestures {
public:
    static constexpr double STILL_PIXELS = 40.0;
    static constexpr double SWIPE_PIXELS = 192.0;  // a tenth of the configured screen's width
    static constexpr double SWIPE_SECONDS = 0.75;
    static constexpr double LONG_PRESS_SECONDS = 0.5;

    enum class Kind { Tap, SwipeLeft, SwipeRight, LongPress };
    struct Gesture {
        Kind kind;
        Vector2 start;  ///< where the finger went down
    };

    /// One tick: the fingers' events since the last tick (in order), then delta seconds pass.
    std::vector<Gesture> step(const std::vector<InputEvent>& finger_events, double delta);
    /// Forgets every finger: those down now make no gesture, not even when they lift.
    void reset();

private:
    struct Finger {
        Vector2 start;
        double down_at = 0.0;
        bool strayed = false;  // went farther than STILL_PIXELS
        bool spent = false;    // makes no more gestures: a long press, or a second finger
    };
    void lift(int id, Vector2 at, std::vector<Gesture>& out);

    std::map<int, Finger> fingers_;
    double now_ = 0.0;
};

}  // namespace platform
