/*
 * Finds the viewport anew at each draw and stretches its current picture over the rectangle,
 * drawing nothing while there is no viewport or picture.
 */
#include "platform/nodes/ViewportDisplay.hpp"

#include "platform/core/Log.hpp"
#include "platform/render/Renderer.hpp"

namespace platform {

Viewport* ViewportDisplay::viewport() const {
    if (Viewport* vp = explicit_.get()) return vp;
    // A path that is set decides alone: when it finds nothing, the children are not searched.
    if (!viewport_path.empty()) return get_node_as<Viewport>(viewport_path);
    for (const auto& c : children())
        if (auto* vp = node_cast<Viewport>(c.get()); vp && !vp->is_queued_for_deletion()) return vp;
    return nullptr;
}

void ViewportDisplay::_draw(Renderer& renderer, const Transform2D& xf, const Color& tint) {
    Viewport* vp = viewport();
    // Only the search among children skips queued nodes, so the other two ways are checked here.
    if (!vp || vp->is_queued_for_deletion()) return;
    if (vp->is_ancestor_of(this)) {
        if (!loop_reported_)
            log::error("viewport display " + name() + " lies inside viewport " + vp->name() +
                       ", whose picture it would show; it shows nothing");
        loop_reported_ = true;
        return;
    }
    const std::shared_ptr<Texture> picture = vp->get_texture();
    if (!picture || picture->empty()) return;
    // Both sides must be positive: with size (200, 0) the picture's own size is used and the 200
    // ignored.
    const Vector2 extent = size.x > 0.0 && size.y > 0.0 ? size : picture->size();
    renderer.draw_texture(xf, *picture, Rect2({0, 0}, extent), Rect2(), tint);
}

}  // namespace platform
