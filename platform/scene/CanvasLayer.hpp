#pragma once
// CanvasLayer: a drawing layer; layers with a higher order number are drawn
// above lower ones (screens draw on layer 0).

#include "platform/scene/Node.hpp"

namespace platform {

class CanvasLayer : public Node {
public:
    using Node::Node;
    const char* class_name() const override { return "CanvasLayer"; }

    int layer = 1;
    bool visible = true;
};

}  // namespace platform
