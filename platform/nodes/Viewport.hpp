#pragma once
// Viewport: a world of its own, drawn into an offscreen picture of its size
// once a frame before the screen picture (CanvasDrawer::draw_tree). Its
// subtree is not drawn on the screen and takes no pointer events; a
// ViewportDisplay shows its picture. Transforms, tints and visibility of the
// nodes above it do not reach into it.
//
//   auto* vp = screen->add(std::make_unique<Viewport>("camera_viewport"));
//   vp->size = {1920, 1080};
//   vp->add_child(std::move(map));          // drawn into vp's picture
//   display->viewport_path = "../camera_viewport";

#include <memory>

#include "platform/render/RenderTarget.hpp"
#include "platform/scene/Node.hpp"

namespace platform {

class Renderer;

class Viewport : public Node {
public:
    static constexpr Kind KIND = KIND_VIEWPORT;
    explicit Viewport(std::string name = "") : Node(std::move(name)) { add_kind(KIND); }
    const char* class_name() const override { return "Viewport"; }

    /// Size of the picture in pixels; a side of 0 or less takes the configured screen's.
    Vector2 size;
    /// Colour the picture is cleared to before the world is drawn.
    Color clear_color{0, 0, 0, 1};

    /// The picture drawn last frame, or null before the first draw.
    std::shared_ptr<Texture> get_texture() const;
    /// The size the picture has (or will have) when drawn by renderer.
    Vector2 picture_size(const Renderer& renderer) const;

    /// The render target for this frame, made (again) when the size or the renderer changed;
    /// null when the renderer could not make one.
    RenderTarget* prepare_target(Renderer& renderer);

    /// Largest side a picture may have; larger sizes are cut to it with one logged error.
    static constexpr int MAX_SIDE = 8192;

private:
    std::shared_ptr<RenderTarget> target_;
    const Renderer* target_renderer_ = nullptr;
    int target_w_ = 0, target_h_ = 0;
    bool size_reported_ = false;
};

}  // namespace platform
