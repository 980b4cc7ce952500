#include "platform/scene/Control.hpp"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {
// One keyboard focus for the program: there is one keyboard.
Weak<Control>& focus_slot() {
    static Weak<Control> slot;
    return slot;
}
}  // namespace

Vector2 Control::get_global_position() const {
    return get_parent_global_transform().xform(position);
}

void Control::set_global_position(Vector2 p) {
    const Vector2 local = get_parent_global_transform().affine_inverse().xform(p);
    // A parent scaled to 0 has no inverse; the control then stays where it is.
    if (std::isfinite(local.x) && std::isfinite(local.y)) position = local;
}

bool Control::has_global_point(Vector2 p) const {
    return Rect2({0, 0}, size).has_point(get_global_transform().affine_inverse().xform(p));
}

Vector2 Control::get_combined_minimum_size() const {
    const Vector2 own = get_minimum_size();
    return {std::max(own.x, custom_minimum_size.x), std::max(own.y, custom_minimum_size.y)};
}

void Control::grab_focus() {
    Control* old = focus_owner();
    if (old == this) return;
    focus_slot() = Weak<Control>(this);
    if (old) old->focus_exited.emit();
    focus_entered.emit();
}

void Control::release_focus() {
    if (focus_owner() != this) return;
    focus_slot() = Weak<Control>();
    focus_exited.emit();
}

Control* Control::focus_owner() { return focus_slot().get(); }

}  // namespace platform
