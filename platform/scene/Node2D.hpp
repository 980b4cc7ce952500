#pragma once
// Node2D: a canvas item placed by position, rotation (radians, clockwise on
// screen) and scale, relative to its parent. Its local transform scales
// first, then rotates, then moves.

#include "platform/scene/CanvasItem.hpp"

namespace platform {

class Node2D : public CanvasItem {
public:
    using CanvasItem::CanvasItem;
    const char* class_name() const override { return "Node2D"; }

    Vector2 position;
    double rotation = 0.0;
    Vector2 scale{1.0, 1.0};

    Transform2D get_transform() const override {
        return Transform2D::from_parts(position, rotation, scale);
    }
    /// Position on the canvas this node is drawn on.
    Vector2 get_global_position() const;
    /// Moves the node so that its origin lies at p on its canvas.
    void set_global_position(Vector2 p);
};

}  // namespace platform
