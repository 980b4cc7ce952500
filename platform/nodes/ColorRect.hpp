#pragma once
// ColorRect: a rectangle filled with one colour.

#include "platform/scene/Control.hpp"

namespace platform {

class ColorRect : public Control {
public:
    using Control::Control;
    const char* class_name() const override { return "ColorRect"; }

    Color color{1, 1, 1, 1};
};

}  // namespace platform
