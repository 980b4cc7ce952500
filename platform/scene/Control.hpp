#pragma once
// Control: a rectangular canvas item of the interface (position and size in
// configured-screen pixels, relative to its parent). The mouse filter decides
// whether it takes pointer events: Stop takes them, Pass takes them and lets
// the ones below see them too, Ignore never takes them.

#include "platform/scene/CanvasItem.hpp"

namespace platform {

class Control : public CanvasItem {
public:
    enum class MouseFilter { Stop, Pass, Ignore };

    using CanvasItem::CanvasItem;
    const char* class_name() const override { return "Control"; }

    Vector2 position;
    Vector2 size;
    Vector2 custom_minimum_size;
    Vector2 scale{1.0, 1.0};
    MouseFilter mouse_filter = MouseFilter::Stop;
};

}  // namespace platform
