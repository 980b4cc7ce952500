#pragma once
// VBoxContainer: stacks its visible child controls top to bottom at its left
// edge, `separation` pixels apart, and takes the size that fits them (at
// least custom_minimum_size). Each child keeps its own size, grown to its
// minimum size where that is larger; a child of size 0 takes no room but the
// separation (an empty holder control). Hidden children take no room.

#include "platform/scene/Control.hpp"

namespace platform {

class VBoxContainer : public Control {
public:
    explicit VBoxContainer(std::string name = "");
    const char* class_name() const override { return "VBoxContainer"; }

    /// Pixels between two consecutive children.
    double separation = 4.0;

    Vector2 get_minimum_size() const override;
    void _arrange_children() override;

private:
    // The size that fits the children; with place, also puts them in place.
    Vector2 stack(bool place) const;
};

}  // namespace platform
