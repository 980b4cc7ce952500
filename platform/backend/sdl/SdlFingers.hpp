#pragma once
// SdlFingers: the fingers on a touch screen, from SDL's finger events. SDL's
// own stand-ins are turned off: it makes no mouse events of fingers (the
// window ignores any that still come, marked SDL_TOUCH_MOUSEID) and no fingers
// of the mouse. Each finger down takes the lowest free number below
// InputState::MAX_FINGERS for as long as it is down; one more finger than that
// is not seen.
//
//   SdlFingers fingers;   // before the first event
//   while (SDL_PollEvent(&e)) fingers.handle(e, input, to_screen);

#include <array>
#include <cstdint>
#include <functional>

#include "platform/input/InputState.hpp"

union SDL_Event;

namespace platform {

class SdlFingers {
public:
    /// Where a point of the window, given as shares (0..1) of its width and height, falls
    /// on the configured screen.
    using ToScreen = std::function<Vector2(double x_share, double y_share)>;

    SdlFingers();
    /// Takes a finger event into input; false for any other event.
    bool handle(const SDL_Event& e, InputState& input, const ToScreen& to_screen);
    /// Lifts every finger where it is (the window lost the focus: their lifts go elsewhere).
    void release_all(InputState& input);

private:
    struct Slot {
        bool used = false;
        std::int64_t touch = 0;
        std::int64_t finger = 0;
        Vector2 at;
    };
    /// The number of the finger down, or -1.
    int find(std::int64_t touch, std::int64_t finger) const;

    std::array<Slot, InputState::MAX_FINGERS> slots_{};
};

}  // namespace platform
