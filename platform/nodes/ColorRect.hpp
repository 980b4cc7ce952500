#pragma once
// ColorRect: a rectangle filled with one colour (times its tint). It takes
// the pointer like any control (Stop), so a full-screen one shields what lies
// below even at tint alpha 0.

#include "platform/scene/Control.hpp"

namespace platform {

class ColorRect : public Control {
public:
    using Control::Control;
    const char* class_name() const override { return "ColorRect"; }

    Color color{1, 1, 1, 1};

    void _draw(Renderer& renderer, const Transform2D& xf, const Color& tint) override;
};

}  // namespace platform
