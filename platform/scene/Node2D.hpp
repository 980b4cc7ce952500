#pragma once
// Node2D: a canvas item placed by position, rotation (radians) and scale,
// relative to its parent.

#include "platform/scene/CanvasItem.hpp"

namespace platform {

class Node2D : public CanvasItem {
public:
    using CanvasItem::CanvasItem;
    const char* class_name() const override { return "Node2D"; }

    Vector2 position;
    double rotation = 0.0;
    Vector2 scale{1.0, 1.0};
};

}  // namespace platform
