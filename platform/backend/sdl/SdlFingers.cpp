/*
 * Turns SDL finger events into numbered presses, moves and releases on the input state. A finger's
 * number is its index in slots_, found again by its touch and finger ids until the lift frees it.
 * Each slot also keeps the last point, so release_all can lift a finger without an event.
 */
#include "platform/backend/sdl/SdlFingers.hpp"

#include <SDL2/SDL.h>

namespace platform {

SdlFingers::SdlFingers() {
    // The game reads fingers as fingers: a stand-in mouse would hover where a finger lifted.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
}

int SdlFingers::find(std::int64_t touch, std::int64_t finger) const {
    for (std::size_t i = 0; i < slots_.size(); ++i)
        if (slots_[i].used && slots_[i].touch == touch && slots_[i].finger == finger) return static_cast<int>(i);
    return -1;
}

bool SdlFingers::handle(const SDL_Event& e, InputState& input, const ToScreen& to_screen) {
    if (e.type != SDL_FINGERDOWN && e.type != SDL_FINGERMOTION && e.type != SDL_FINGERUP) return false;
    const SDL_TouchFingerEvent& t = e.tfinger;
    if (t.touchId == SDL_MOUSE_TOUCHID) return true;
    const Vector2 at = to_screen(t.x, t.y);
    int n = find(t.touchId, t.fingerId);
    if (e.type == SDL_FINGERDOWN) {
        if (n >= 0) return true;
        // With 0 and 2 taken, a new finger becomes 1.
        for (std::size_t i = 0; i < slots_.size() && n < 0; ++i)
            if (!slots_[i].used) n = static_cast<int>(i);
        // A finger left without a slot stays unseen: its later motion and lift find no number and
        // change nothing.
        if (n < 0) return true;
        slots_[n] = Slot{true, t.touchId, t.fingerId, at};
        input.press_finger(n, at);
    } else if (n >= 0) {
        slots_[n].at = at;
        if (e.type == SDL_FINGERMOTION) {
            input.move_finger(n, at);
        } else {
            slots_[n].used = false;
            input.release_finger(n, at);
        }
    }
    return true;
}

void SdlFingers::release_all(InputState& input) {
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        if (!slots_[i].used) continue;
        slots_[i].used = false;
        input.release_finger(static_cast<int>(i), slots_[i].at);
    }
}

}  // namespace platform
