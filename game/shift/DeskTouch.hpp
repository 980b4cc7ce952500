#pragma once
// DeskTouch: the desk played with fingers. A swipe over the camera picture
// switches cameras (to the left: the next one, as the page of a book turns), a
// long press opens the report menu. A finger that goes down on a button is
// the button's: it clicks it on lifting, and makes no gesture, so a slow tap on
// the Menu button does not open the report menu instead. Taps are left to the
// buttons. While the desk does not listen (a popup is open, the input gate is
// shut) its fingers are forgotten: one resting as the popup closes makes no
// gesture.
//
//   for (DeskTouch::Act act : touch.step(program().input(), delta, listening)) ...

#include <vector>

#include "platform/input/TouchGestures.hpp"

namespace platform {
class InputState;
}

namespace game {

class DeskTouch {
public:
    enum class Act { NextCamera, PreviousCamera, ReportMenu };

    /// One tick of the desk's fingers: what they ask the desk to do, in order.
    std::vector<Act> step(const platform::InputState& input, double delta, bool listening);

private:
    platform::TouchGestures gestures_;
};

}  // namespace game
