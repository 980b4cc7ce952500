/*
 * Scrolls by moving the first live child control. Every change to scroll_ goes through
 * set_scroll_vertical, which clamps it and writes the child's position. Arranging the children
 * applies it again, so a list that shrank is pulled back into range.
 */
#include "platform/nodes/ScrollContainer.hpp"

#include <algorithm>
#include <cmath>

namespace platform {

ScrollContainer::ScrollContainer(std::string name) : Control(std::move(name)) {
    add_kind(KIND);
    clip_contents = true;
}

Control* ScrollContainer::content() const {
    for (const auto& c : children())
        if (auto* control = node_cast<Control>(c.get()); control && !c->is_queued_for_deletion())
            return control;
    return nullptr;
}

double ScrollContainer::max_scroll() const {
    const Control* c = content();
    if (!c) return 0.0;
    const double height = std::max(c->size.y, c->get_combined_minimum_size().y) * c->scale.y;
    return std::max(0.0, height - size.y);
}

void ScrollContainer::set_scroll_vertical(double v) {
    scroll_ = std::max(0.0, std::min(v, max_scroll()));
    if (Control* c = content()) c->position = {0.0, -scroll_};
}

bool ScrollContainer::scroll_by_wheel(double notches) {
    if (max_scroll() <= 0.0) return false;
    // With snap_step 20 and scroll_ 47, one notch up gives (round(2.35) - 1) * 20 = 20.
    if (snap_step > 0.0)
        set_scroll_vertical((std::round(scroll_ / snap_step) - notches) * snap_step);
    else
        set_scroll_vertical(scroll_ - notches * scroll_step);
    settle();
    return true;
}

void ScrollContainer::settle() {
    // The end is left alone: with step 20 and a maximum of 45, rounding would go back to 40 and
    // hide the last 5 pixels.
    if (snap_step <= 0.0 || scroll_ >= max_scroll()) return;
    set_scroll_vertical(std::round(scroll_ / snap_step) * snap_step);
}

void ScrollContainer::_arrange_children() { set_scroll_vertical(scroll_); }

}  // namespace platform
