/*
 * Fills the control's rectangle with its colour times the tint; an empty or negative size draws
 * nothing.
 */
#include "platform/nodes/ColorRect.hpp"

#include "platform/render/Renderer.hpp"

namespace platform {

void ColorRect::_draw(Renderer& renderer, const Transform2D& xf, const Color& tint) {
    if (size.x <= 0.0 || size.y <= 0.0) return;
    renderer.draw_rect(xf, Rect2({0, 0}, size), color * tint);
}

}  // namespace platform
