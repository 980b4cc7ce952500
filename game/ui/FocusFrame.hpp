#pragma once
// FocusFrame: the lit frame around the control that the keys or the pad have
// chosen in a menu, in the green of the game's marks, breathing slowly so it
// reads as "here" rather than as part of the button. It is a child of that
// control and follows its size every frame; it takes no mouse events.

#include <string>

#include "platform/scene/Control.hpp"

namespace game {

class FocusFrame : public platform::Control {
public:
    /// Pixels the frame stands out around its control, and the width of its bars.
    static constexpr double MARGIN = 6.0;
    static constexpr double THICKNESS = 4.0;

    explicit FocusFrame(std::string name = "focus_frame");
    const char* class_name() const override { return "FocusFrame"; }

    void _process(double delta) override;

private:
    void place_bars();
    platform::Control* bars_[4] = {nullptr, nullptr, nullptr, nullptr};
    double breath_ = 0.0;
};

}  // namespace game
