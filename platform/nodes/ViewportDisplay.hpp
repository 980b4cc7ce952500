#pragma once
// ViewportDisplay: shows the picture of a Viewport stretched over its own
// rectangle (the viewport's size when its own is (0, 0)). Its material, if
// any, is the look the picture is drawn with (a camera monitor's scan lines,
// a distortion); the material's "time" uniform is the tree's time. Its
// children are drawn on top, plain.
//
// The viewport is the one given with set_viewport, else the node at
// viewport_path (relative to this node), else the first Viewport child.
// A display inside its own viewport's world would read the picture being
// drawn; it shows nothing and says so once in the log.

#include <string>

#include "platform/nodes/Viewport.hpp"
#include "platform/scene/Control.hpp"

namespace platform {

class ViewportDisplay : public Control {
public:
    using Control::Control;
    const char* class_name() const override { return "ViewportDisplay"; }

    /// Path of the viewport from this node ("../camera_viewport"); "" = the first Viewport child.
    std::string viewport_path;

    /// Shows vp whatever viewport_path says; nullptr goes back to the path.
    void set_viewport(Viewport* vp) { explicit_ = Weak<Viewport>(vp); }
    /// The viewport shown, or nullptr.
    Viewport* viewport() const;

    void _draw(Renderer& renderer, const Transform2D& xf, const Color& tint) override;

private:
    Weak<Viewport> explicit_;
    bool loop_reported_ = false;
};

}  // namespace platform
