/*
 * One pass over the children serves both measuring and placing, so the reported minimum size and
 * the layout follow the same rules.
 */
#include "platform/nodes/VBoxContainer.hpp"

#include <algorithm>

namespace platform {

VBoxContainer::VBoxContainer(std::string name) : Control(std::move(name)) {
    mouse_filter = MouseFilter::Pass;
}

Vector2 VBoxContainer::get_minimum_size() const { return stack(false); }

void VBoxContainer::_arrange_children() {
    const Vector2 fit = stack(true);
    size = {std::max(fit.x, custom_minimum_size.x), std::max(fit.y, custom_minimum_size.y)};
}

Vector2 VBoxContainer::stack(bool place) const {
    double y = 0.0, width = 0.0;
    bool first = true;
    for (const auto& node : children()) {
        auto* c = node_cast<Control>(node.get());
        if (!c || !c->visible || c->is_queued_for_deletion()) continue;
        // The gap goes before a counted child, not after it, so none trails the last.
        if (!first) y += separation;
        first = false;
        const Vector2 min = c->get_combined_minimum_size();
        const Vector2 own(std::max(c->size.x, min.x), std::max(c->size.y, min.y));
        if (place) {
            c->size = own;
            c->position = {0.0, y};
        }
        // Scale counts here but not in the stored size: a child 20 high at scale 2 advances y by
        // 40.
        y += own.y * c->scale.y;
        width = std::max(width, own.x * c->scale.x);
    }
    return {width, y};
}

}  // namespace platform
