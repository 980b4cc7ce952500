#pragma once
// RenderTarget: an offscreen picture that drawing can be sent to instead of
// the screen (a camera's viewport). Made by Renderer::create_render_target;
// its picture is an ordinary texture, drawn with draw_texture like any other
// (a display node draws it through a camera material).

#include <memory>
#include <vector>

#include "platform/core/Rect2.hpp"
#include "platform/resources/GpuHandle.hpp"
#include "platform/resources/Texture.hpp"

namespace platform {

class RenderTarget {
public:
    explicit RenderTarget(std::shared_ptr<Texture> picture) : picture_(std::move(picture)) {}
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    int width() const { return picture_->width(); }
    int height() const { return picture_->height(); }
    Vector2 size() const { return picture_->size(); }
    /// The picture drawn into this target, usable wherever a texture is.
    const std::shared_ptr<Texture>& texture() const { return picture_; }

    // ---- renderer side
    /// Clipping rectangles pushed while this target was current, innermost last.
    std::vector<Rect2> clip_stack;
    GpuHandle* gpu_handle() const { return gpu_.get(); }
    void set_gpu_handle(std::unique_ptr<GpuHandle> handle) { gpu_ = std::move(handle); }

private:
    std::shared_ptr<Texture> picture_;
    std::unique_ptr<GpuHandle> gpu_;
};

}  // namespace platform
