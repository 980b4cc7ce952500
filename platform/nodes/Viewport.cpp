/*
 * Keeps one offscreen render target per viewport and reuses it from frame to frame until the
 * wanted size or the renderer changes. The texture handed out is that of the current target, so it
 * is null until a target has been made.
 */
#include "platform/nodes/Viewport.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.hpp"
#include "platform/render/Renderer.hpp"

namespace platform {

std::shared_ptr<Texture> Viewport::get_texture() const {
    return target_ ? target_->texture() : nullptr;
}

Vector2 Viewport::picture_size(const Renderer& renderer) const {
    const Vector2 screen = renderer.screen_size();
    return {size.x > 0 ? std::round(size.x) : screen.x, size.y > 0 ? std::round(size.y) : screen.y};
}

RenderTarget* Viewport::prepare_target(Renderer& renderer) {
    Vector2 want = picture_size(renderer);
    if (want.x > MAX_SIDE || want.y > MAX_SIDE) {
        if (!size_reported_)
            log::error("viewport " + name() + ": size " + std::to_string(int(want.x)) + "x" +
                       std::to_string(int(want.y)) + " is larger than " + std::to_string(MAX_SIDE) +
                       " pixels; it is cut to that");
        size_reported_ = true;
        // Each side is cut on its own, so the aspect can change: 10000x4000 becomes 8192x4000.
        want = {std::min<double>(want.x, MAX_SIDE), std::min<double>(want.y, MAX_SIDE)};
    }
    // A size of 0.4 is above 0 but rounds to 0, so it is raised to 1 here.
    const int w = std::max(1, int(want.x)), h = std::max(1, int(want.y));
    // Compared with the size asked for: a renderer may hand out a smaller picture.
    if (!target_ || target_renderer_ != &renderer || target_w_ != w || target_h_ != h) {
        // If this gives null, the size is still stored below, but the empty target_ makes the next
        // call try again.
        target_ = renderer.create_render_target(w, h);
        target_renderer_ = &renderer;
        target_w_ = w;
        target_h_ = h;
    }
    return target_.get();
}

}  // namespace platform
