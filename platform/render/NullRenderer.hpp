#pragma once
// NullRenderer: the renderer of headless runs. Accepts every call and draws
// nothing; render targets exist with their sizes so layout code behaves the
// same, but hold no picture.

#include "platform/render/Renderer.hpp"

namespace platform {

class NullRenderer : public Renderer {
public:
    explicit NullRenderer(Vector2 screen_size = {1920, 1080}) : screen_size_(screen_size) {}

    Vector2 screen_size() const override { return screen_size_; }
    void begin_frame(const Color&) override {}
    void end_frame() override {}
    void draw_rect(const Transform2D&, const Rect2&, const Color&) override {}
    void draw_texture(const Transform2D&, const Texture&, const Rect2&, const Rect2&,
                      const Color&, bool = false, bool = false) override {}
    /// Draws nothing and rasterises no glyphs.
    void draw_text(const Transform2D&, Font&, int, std::string_view, Vector2, const Color&,
                   int = -1) override {}
    void draw_glyphs(const Transform2D&, TextGlyphs&, Vector2, const Color&, int = -1) override {}
    std::shared_ptr<RenderTarget> create_render_target(int w, int h) override {
        return std::make_shared<RenderTarget>(Texture::gpu_only(w, h, "render target"));
    }
    void set_render_target(RenderTarget*) override {}
    void clear(const Color&) override {}
    void set_material(std::shared_ptr<Material>) override {}
    void push_clip(const Transform2D&, const Rect2&) override {}
    void pop_clip() override {}
    Image read_frame() override { return {}; }

private:
    Vector2 screen_size_;
};

}  // namespace platform
