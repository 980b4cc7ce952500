/*
 * Builds the frame from four thin child rectangles, made once in the constructor and laid out
 * again on each processed frame before the alpha pulse is set.
 */
#include "game/ui/FocusFrame.hpp"

#include <cmath>
#include <memory>

#include "platform/nodes/ColorRect.hpp"

namespace game {
namespace {
const platform::Color FRAME_COLOR{0.55, 1.0, 0.6, 1.0};
constexpr double BREATH_RATE = 4.0;  // radians per second
}  // namespace

FocusFrame::FocusFrame(std::string name) : platform::Control(std::move(name)) {
    mouse_filter = MouseFilter::Ignore;
    for (auto*& bar : bars_) {
        auto rect = std::make_unique<platform::ColorRect>("bar");
        rect->color = FRAME_COLOR;
        rect->mouse_filter = MouseFilter::Ignore;
        bar = add(std::move(rect));
    }
    place_bars();
}

void FocusFrame::place_bars() {
    // Without a Control as parent, as during construction, the frame's own size is used.
    if (auto* owner = dynamic_cast<platform::Control*>(parent())) {
        position = {-MARGIN, -MARGIN};
        // Twice the margin makes up for the shifted origin: a 100 by 40 owner gives 112 by 52.
        size = owner->size + platform::Vector2(2 * MARGIN, 2 * MARGIN);
    }
    bars_[0]->position = {0, 0};
    bars_[0]->size = {size.x, THICKNESS};
    bars_[1]->position = {0, size.y - THICKNESS};
    bars_[1]->size = {size.x, THICKNESS};
    bars_[2]->position = {0, 0};
    bars_[2]->size = {THICKNESS, size.y};
    bars_[3]->position = {size.x - THICKNESS, 0};
    bars_[3]->size = {THICKNESS, size.y};
}

void FocusFrame::_process(double delta) {
    place_bars();
    breath_ += delta;
    // Alpha runs from 0.6 to 1.0, one cycle in about 1.57 seconds.
    modulate.a = 0.8 + 0.2 * std::sin(breath_ * BREATH_RATE);
}

}  // namespace game
