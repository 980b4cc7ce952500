#pragma once
// CanvasLayer: a drawing layer. Its children are drawn on a canvas of their
// own, from the identity transform and a white tint: layers with a higher
// order number are drawn above lower ones, and everything outside any layer
// counts as layer 0 (screens draw there). Layers of equal number keep tree
// order, after the items outside layers. A hidden layer hides all it holds.
// The topmost control under the pointer is looked for in the same order.

#include "platform/scene/Node.hpp"

namespace platform {

class CanvasLayer : public Node {
public:
    static constexpr Kind KIND = KIND_CANVAS_LAYER;
    explicit CanvasLayer(std::string name = "") : Node(std::move(name)) { add_kind(KIND); }
    const char* class_name() const override { return "CanvasLayer"; }

    int layer = 1;
    bool visible = true;

    void show() { visible = true; }
    void hide() { visible = false; }
};

}  // namespace platform
