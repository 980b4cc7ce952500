#include "platform/scene/CanvasItem.hpp"

namespace platform {

bool CanvasItem::is_visible_in_tree() const {
    for (const Node* n = this; n; n = n->parent()) {
        if (auto* ci = dynamic_cast<const CanvasItem*>(n); ci && !ci->visible) return false;
    }
    return true;
}

Color CanvasItem::global_modulate() const {
    Color c = modulate;
    for (const Node* n = parent(); n; n = n->parent())
        if (auto* ci = dynamic_cast<const CanvasItem*>(n)) c = ci->modulate * c;
    return c;
}

}  // namespace platform
