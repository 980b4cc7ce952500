#pragma once
// CanvasItem: a node that is drawn. Its tint (`modulate`) multiplies itself and
// all its children; `self_modulate` only itself. Channels above 1 brighten.

#include "platform/core/Variant.hpp"
#include "platform/scene/Node.hpp"

namespace platform {

class CanvasItem : public Node {
public:
    using Node::Node;
    const char* class_name() const override { return "CanvasItem"; }

    bool visible = true;
    Color modulate{1, 1, 1, 1};
    Color self_modulate{1, 1, 1, 1};

    void show() { visible = true; }
    void hide() { visible = false; }
    /// Visible itself and every canvas-item ancestor up to the nearest canvas layer.
    bool is_visible_in_tree() const;
    /// Product of the modulates of this item and its canvas-item ancestors.
    Color global_modulate() const;
};

}  // namespace platform
