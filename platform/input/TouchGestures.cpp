/*
 * Follows each finger from touch to lift and reports what it did. step() applies the tick's events
 * at the old clock time, handing lifts to lift() for taps and swipes, then advances the clock and
 * looks for long presses. A spent finger stays in the map until it lifts, so it still crowds any
 * finger that lands beside it.
 */
#include "platform/input/TouchGestures.hpp"

#include <cmath>

namespace platform {
namespace {
// Sums of tick lengths fall a hair short of the round figure they stand for.
constexpr double TIME_SLACK = 1e-9;

double distance(Vector2 a, Vector2 b) { return std::hypot(a.x - b.x, a.y - b.y); }
}  // namespace

std::vector<TouchGestures::Gesture> TouchGestures::step(const std::vector<InputEvent>& finger_events,
                                                        double delta) {
    std::vector<Gesture> out;
    for (const InputEvent& e : finger_events) {
        if (e.kind == InputEvent::Kind::TouchDown) {
            const bool crowded = !fingers_.empty();
            for (auto& [id, f] : fingers_) f.spent = true;
            fingers_[e.code] = Finger{e.pos, now_, false, crowded};
        } else if (e.kind == InputEvent::Kind::TouchMove) {
            auto it = fingers_.find(e.code);
            if (it != fingers_.end() && distance(e.pos, it->second.start) > STILL_PIXELS) it->second.strayed = true;
        } else if (e.kind == InputEvent::Kind::TouchUp) {
            lift(e.code, e.pos, out);
        }
    }
    now_ += delta;
    for (auto& [id, f] : fingers_) {
        if (f.spent || f.strayed || now_ - f.down_at < LONG_PRESS_SECONDS - TIME_SLACK) continue;
        f.spent = true;
        out.push_back({Kind::LongPress, f.start});
    }
    return out;
}

void TouchGestures::lift(int id, Vector2 at, std::vector<Gesture>& out) {
    auto it = fingers_.find(id);
    if (it == fingers_.end()) return;
    // Copied because the erase on the next line ends the life of the map's entry.
    const Finger f = it->second;
    fingers_.erase(it);
    if (f.spent) return;
    const Vector2 moved = at - f.start;
    const double held = now_ - f.down_at;
    if (!f.strayed && distance(at, f.start) <= STILL_PIXELS) {
        out.push_back({Kind::Tap, f.start});
        return;
    }
    const double sideways = std::abs(moved.x);
    // Moving 200 left and 90 down is a swipe (200 >= 192 and 200 >= 180); 200 left and 110 down is
    // not, as 220 would be needed.
    if (held <= SWIPE_SECONDS + TIME_SLACK && sideways >= SWIPE_PIXELS && sideways >= 2.0 * std::abs(moved.y))
        out.push_back({moved.x < 0 ? Kind::SwipeLeft : Kind::SwipeRight, f.start});
}

void TouchGestures::reset() { fingers_.clear(); }

}  // namespace platform
