#pragma once
// Button: a transparent click area; it draws nothing (widgets put their own
// look around it). Mouse button 0 going down over it emits button_down;
// going up emits button_up and then, if the pointer still reaches the button,
// pressed. A disabled button emits none of the three but still takes the
// pointer (set mouse_filter to Ignore to let clicks through). Hover comes
// from Control: mouse_entered, mouse_exited, is_hovered().

#include "platform/scene/Control.hpp"

namespace platform {

class Button : public Control {
public:
    using Control::Control;
    const char* class_name() const override { return "Button"; }

    bool disabled = false;

    /// True between button_down and button_up.
    bool is_pressed() const { return down_; }

    /// A click: button 0 went down and up over the button.
    Signal<> pressed;
    Signal<> button_down;
    Signal<> button_up;

    void _gui_mouse_down(int button, Vector2 local) override;
    void _gui_mouse_up(int button, Vector2 local, bool inside) override;
    void _gui_mouse_cancel() override;

private:
    bool down_ = false;
};

}  // namespace platform
