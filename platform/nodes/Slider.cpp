/*
 * Pointer input and the setters all end in set_value, which snaps the value and emits only on a
 * difference. A left press starts a drag, moves follow it and the release ends it; drawing places
 * the grabber from ratio().
 */
#include "platform/nodes/Slider.hpp"

#include <algorithm>
#include <cmath>

#include "platform/render/Renderer.hpp"

namespace platform {

double Slider::snapped(double v) const {
    // Infinity also becomes the minimum, not the maximum.
    if (!std::isfinite(v)) v = min_;
    // With minimum 5 and step 10, 18 becomes 5 + round(1.3) * 10 = 15. The clamp comes last, so
    // the maximum can be reached even when it is off the steps.
    if (step_ > 0.0) v = min_ + std::round((v - min_) / step_) * step_;
    // Upper end first, so a maximum below the minimum leaves the minimum.
    return std::max(min_, std::min(v, max_));
}

void Slider::set_value(double v) {
    const double next = snapped(v);
    if (next == value_) return;
    // Stored before emitting, so a listener that calls value() sees the new one.
    value_ = next;
    value_changed.emit(value_);
}

void Slider::set_min_value(double v) {
    min_ = v;
    set_value(value_);
}

void Slider::set_max_value(double v) {
    max_ = v;
    set_value(value_);
}

void Slider::set_step(double v) {
    step_ = v;
    set_value(value_);
}

double Slider::ratio() const {
    if (max_ <= min_) return 0.0;
    return std::clamp((value_ - min_) / (max_ - min_), 0.0, 1.0);
}

void Slider::set_from_pointer(double x) {
    // The grabber's centre follows the pointer: width 116, grabber 16 and x 58 give (58 - 8) / 100
    // = 0.5.
    const double travel = size.x - grabber_width;
    const double r = travel > 0.0 ? std::clamp((x - grabber_width * 0.5) / travel, 0.0, 1.0) : 0.0;
    set_value(min_ + r * (max_ - min_));
}

void Slider::_gui_mouse_down(int button, Vector2 local) {
    if (button != 0) return;
    dragging_ = true;
    set_from_pointer(local.x);
}

void Slider::_gui_mouse_up(int button, Vector2, bool) {
    if (button == 0) dragging_ = false;
}

void Slider::_gui_mouse_drag(Vector2 local) {
    if (dragging_) set_from_pointer(local.x);
}

void Slider::_draw(Renderer& renderer, const Transform2D& xf, const Color& tint) {
    if (size.x <= 0.0 || size.y <= 0.0) return;
    const double track_y = (size.y - track_height) * 0.5;
    const double grab_x = std::max(0.0, size.x - grabber_width) * ratio();
    renderer.draw_rect(xf, Rect2(0, track_y, size.x, track_height), track_color * tint);
    if (grab_x > 0.0)
        renderer.draw_rect(xf, Rect2(0, track_y, grab_x + grabber_width * 0.5, track_height),
                           fill_color * tint);
    renderer.draw_rect(xf, Rect2(grab_x, 0, std::min(grabber_width, size.x), size.y),
                       grabber_color * tint);
}

}  // namespace platform
