#pragma once
// GLES2Renderer: the renderer on OpenGL ES 2.0, which is also WebGL 1 (GLSL ES
// 1.00, no vertex array objects, nothing from GL 3).
//
// Every frame is drawn into an offscreen picture of the configured screen size
// (1920x1080); present_to_window() then scales that picture into the window
// with black bars. So a screenshot is the configured size, whatever the window
// (read_window_frame() is the window's picture), and the same code serves a
// visible window and an offscreen run.
// All offscreen pictures are stored with their top row first, the order of
// Image and of draw coordinates.
//
// Textures go to the GPU the first time they are drawn; shaders are compiled
// the first time a material uses them (a compile error is logged once, with
// the shader's file name, and the material then draws as plain). A lost
// context is survived the same way: context_restored() makes the renderer's
// own objects again and every texture and shader goes up again at its next
// draw (docs/rendering.md, "A lost GL context").

#include <memory>
#include <utility>
#include <vector>

#include "platform/render/QuadBatch.hpp"
#include "platform/render/Renderer.hpp"

namespace platform {

class GLES2Renderer final : public Renderer {
public:
    /// Needs a current GL ES 2 context. Check ok() before use.
    explicit GLES2Renderer(Vector2 screen_size = {1920, 1080});
    ~GLES2Renderer() override;
    GLES2Renderer(const GLES2Renderer&) = delete;
    GLES2Renderer& operator=(const GLES2Renderer&) = delete;

    /// False when the built-in program or the screen picture could not be made (logged), and
    /// while the context is lost.
    bool ok() const { return ok_; }

    /// The GL context is gone with every object in it (a phone that put the game away, a
    /// browser that took the page's WebGL): nothing is drawn until context_restored(). Makes
    /// no GL call that needs the old objects; the textures, shaders and targets keep what
    /// makes them again.
    void context_lost();
    /// A new, current context: the renderer's own objects and every live render target are
    /// made again (their pictures start black and are drawn again by their owners), and each
    /// texture and shader is made again at its next draw, from its file or generator. False
    /// (logged) when the new context cannot carry the renderer.
    bool context_restored();
    bool context_is_lost() const { return lost_; }

    Vector2 screen_size() const override { return screen_size_; }
    void begin_frame(const Color& clear) override;
    void end_frame() override;
    void draw_rect(const Transform2D& xf, const Rect2& rect, const Color& color) override;
    void draw_texture(const Transform2D& xf, const Texture& tex, const Rect2& dst,
                      const Rect2& src, const Color& modulate, bool flip_h = false,
                      bool flip_v = false) override;
    std::shared_ptr<RenderTarget> create_render_target(int w, int h) override;
    void set_render_target(RenderTarget* target) override;
    void clear(const Color& color) override;
    void set_material(std::shared_ptr<Material> material) override;
    void push_clip(const Transform2D& xf, const Rect2& rect) override;
    void pop_clip() override;
    /// Also draws the first texture of each kind (format and sampling) once, into a picture
    /// of one pixel: Mesa's software GL builds its code for a kind at its first draw, which
    /// took up to half a millisecond of the game screen's first frame for each.
    bool prepare(const Texture& texture, int rows) override;
    void prepare(const Shader& shader) override;
    Image read_frame() override;
    /// The last finished frame as a window of w x h pixels shows it, letterboxed on black (a
    /// headless run's picture of a window it only stands for).
    Image read_window_frame(int w, int h);
    RenderStats stats() const override { return last_stats_; }

    /// Draws the finished screen picture into the window's own framebuffer of
    /// w x h drawable pixels, letterboxed on black. The caller then swaps buffers.
    void present_to_window(int w, int h);

    /// GL objects of freed resources, waiting for deletion between batches (internal).
    struct Garbage;

private:
    struct Program;
    /// The built-in program, the quad buffers, the screen picture and the GL side of every
    /// live render target, on the current context.
    void build_context_objects();
    void make_target_objects(RenderTarget& target);
    unsigned texture_id(const Texture& tex);
    // Puts up to `rows` more rows of the texture's pictures on the GPU (all of it when rows
    // covers its height and none is up yet); true once it is all there.
    bool upload_rows(const Texture& tex, int rows);
    Program* program_for(const Material* material);
    // The shader's program, built at the first asking; nullptr when it does not build (logged
    // once, and the shader marked broken).
    Program* program_of(const Shader& shader);
    /// Whether a GL texture name is this renderer's white texel.
    bool is_white(std::uintptr_t texture) const;
    void flush_batch(const QuadBatch::Key& key, std::span<const Vertex> vertices, int quads);
    void apply_target();
    void apply_scissor();
    void collect_garbage();
    void draw_kind_once(const Texture& texture);
    /// The current target's picture, top row first.
    Image read_current_target();

    Vector2 screen_size_;
    std::shared_ptr<Garbage> garbage_;  // handles made by this renderer hand their GL objects here
    bool ok_ = false;
    bool lost_ = false;
    int max_texture_size_ = 2048;
    std::vector<std::weak_ptr<RenderTarget>> targets_;  // every target made, for a new context
    std::unique_ptr<Program> plain_;
    std::shared_ptr<Texture> white_;
    std::shared_ptr<RenderTarget> screen_;
    RenderTarget* current_ = nullptr;
    std::shared_ptr<Material> material_;
    QuadBatch batch_;
    unsigned vbo_ = 0;
    unsigned ibo_ = 0;
    int proj_w_ = 1, proj_h_ = 1;
    bool proj_window_ = false;  // the window's framebuffer has its bottom row first
    bool flushing_ = false;
    bool target_lost_ = false;  // the current target has no framebuffer
    std::shared_ptr<RenderTarget> first_draws_;  // the one-pixel picture of draw_kind_once
    std::vector<std::pair<Texture::Format, bool>> kinds_drawn_;
    RenderStats frame_stats_;
    RenderStats last_stats_;
};

}  // namespace platform
