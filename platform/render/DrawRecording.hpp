#pragma once
// DrawRecording: a renderer that draws nothing and writes down what it is asked
// to draw, to be played on the real renderer later. A small picture of a camera
// (NodePicture) is walked into one at the frame it is asked for, as the camera
// then is, and its GL work is sent in a later frame. Every texture drawn is kept
// alive, and every material copied with its uniforms as they were, so the later
// play gives the very pixels an immediate draw would have given, as long as the
// recording is steady().
//
//   DrawRecording rec(renderer.screen_size());
//   ...walk the nodes into rec...
//   if (rec.steady()) keep(std::move(rec)); else rec.play(renderer);   // at once
//   ...a later frame: renderer.set_render_target(t); rec.play(renderer);

#include <memory>
#include <vector>

#include "platform/render/Renderer.hpp"

namespace platform {

class DrawRecording final : public Renderer {
public:
    explicit DrawRecording(Vector2 screen_size) : screen_size_(screen_size) {}

    /// False when what it drew from could change before a later play: a render target's
    /// picture (redrawn on the GPU every frame), a texture that keeps changing (a glyph
    /// atlas), a texture not held by a shared pointer, or a change of target.
    bool steady() const { return steady_; }
    /// Sends everything written down to renderer, in order, onto its current target.
    void play(Renderer& renderer) const;

    Vector2 screen_size() const override { return screen_size_; }
    void begin_frame(const Color&) override {}
    void end_frame() override {}
    void draw_rect(const Transform2D& xf, const Rect2& rect, const Color& color) override;
    void draw_texture(const Transform2D& xf, const Texture& tex, const Rect2& dst, const Rect2& src,
                      const Color& modulate, bool flip_h = false, bool flip_v = false) override;
    /// Makes no target: nothing drawn into a recording makes its own.
    std::shared_ptr<RenderTarget> create_render_target(int, int) override { return nullptr; }
    void set_render_target(RenderTarget*) override { steady_ = false; }
    void clear(const Color& color) override;
    void set_material(std::shared_ptr<Material> material) override;
    void push_clip(const Transform2D& xf, const Rect2& rect) override;
    void pop_clip() override;
    Image read_frame() override { return {}; }

private:
    struct Call {
        enum class Kind { Rect, Texture, Clear, Material, PushClip, PopClip } kind;
        Transform2D xf;
        Rect2 rect;
        Rect2 src;
        Color color;
        bool flip_h = false, flip_v = false;
        const Texture* texture = nullptr;
        std::shared_ptr<const Texture> held;  // keeps texture alive until played
        std::shared_ptr<Material> material;
    };
    /// Whether a texture's picture stays as it is until a later play.
    static bool stays(const Texture& tex);

    Vector2 screen_size_;
    std::vector<Call> calls_;
    bool steady_ = true;
};

}  // namespace platform
