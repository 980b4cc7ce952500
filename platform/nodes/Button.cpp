/*
 * Turns mouse button 0 into signals, using down_ to ignore releases and cancels without a press.
 */
#include "platform/nodes/Button.hpp"

namespace platform {

void Button::_gui_mouse_down(int button, Vector2) {
    if (button != 0 || disabled) return;
    down_ = true;
    button_down.emit();
}

void Button::_gui_mouse_up(int button, Vector2, bool inside) {
    // Disabling a held button still lets button_up through, but not pressed.
    if (button != 0 || !down_) return;
    down_ = false;
    button_up.emit();
    if (inside && !disabled) pressed.emit();
}

void Button::_gui_mouse_cancel() {
    if (!down_) return;
    down_ = false;
    button_up.emit();
}

}  // namespace platform
