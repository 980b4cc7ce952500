/*
 * Works out what an item inherits by walking up its parents at each call; nothing is cached, so a
 * change to an ancestor shows in the next answer. The tint and transform walks end at the first
 * node that starts a canvas, while the visibility walk goes on through layers up to a viewport.
 */
#include "platform/scene/CanvasItem.hpp"

#include "platform/nodes/Viewport.hpp"
#include "platform/scene/CanvasLayer.hpp"

namespace platform {

bool starts_canvas(const Node* node) {
    return node->has_kind(Node::KIND_CANVAS_LAYER) || node->has_kind(Node::KIND_VIEWPORT);
}

bool CanvasItem::is_visible_in_tree() const {
    // Above a layer only the layers themselves count: a layer is shown or
    // hidden on its own, whatever the canvas items around it do.
    bool past_layer = false;
    for (const Node* n = this; n; n = n->parent()) {
        // Nothing above a viewport is asked, so hidden items up there do not count.
        if (n->has_kind(KIND_VIEWPORT)) return true;
        if (auto* layer = node_cast<CanvasLayer>(n)) {
            if (!layer->visible) return false;
            past_layer = true;
        } else if (auto* ci = node_cast<CanvasItem>(n); ci && !past_layer && !ci->visible) {
            return false;
        }
    }
    return true;
}

Color CanvasItem::global_modulate() const {
    Color c = modulate;
    for (const Node* n = parent(); n && !starts_canvas(n); n = n->parent())
        if (auto* ci = node_cast<CanvasItem>(n)) c = ci->modulate * c;
    return c;
}

Transform2D CanvasItem::get_global_transform() const {
    return get_parent_global_transform() * get_transform();
}

Transform2D CanvasItem::get_parent_global_transform() const {
    Transform2D xf;
    // Outer transforms go on the left: for an item under B under A, xf becomes B, then A * B.
    for (const Node* n = parent(); n && !starts_canvas(n); n = n->parent())
        if (auto* ci = node_cast<CanvasItem>(n)) xf = ci->get_transform() * xf;
    return xf;
}

}  // namespace platform
