#pragma once
// Renderer: what the node types call while the tree is drawn (depth first,
// children after parents, so later calls cover earlier ones).
//
// Units: everything is in configured-screen pixels (1920x1080 by default), y
// down, or in a render target's own pixels while one is current. The window
// shows the screen picture scaled with letterboxing; nobody draws in window
// pixels.
//
// Tint rule: every colour passed here is a multiplier applied in floating
// point on the GPU, never clamped on the way, so Color(2, 2, 2, 1) doubles a
// sprite's brightness and Color(0.25, 0.25, 0.25, 1) darkens it to a quarter.
// The result is clamped only when it is written to the picture.
//
// One frame:
//   r.begin_frame(Color(0, 0, 0, 1));
//   r.set_render_target(cam_target.get()); r.clear(black); ...camera tree...
//   r.set_render_target(nullptr);
//   r.set_material(camera_material); r.draw_texture(xf, *cam_target->texture(), ...);
//   r.clear_material(); ...hud, menus...
//   r.end_frame();
// Calls are batched: consecutive quads with the same texture and material go
// to the GPU in one draw call. Nothing here blocks or waits on a thread.

#include <memory>
#include <string>
#include <string_view>

#include "platform/core/Rect2.hpp"
#include "platform/core/Transform2D.hpp"
#include "platform/render/RenderTarget.hpp"
#include "platform/resources/Font.hpp"
#include "platform/resources/Image.hpp"
#include "platform/resources/Material.hpp"
#include "platform/resources/TextGlyphs.hpp"
#include "platform/resources/Texture.hpp"

namespace platform {

/// Counts of the last finished frame (for benchmarks and tuning).
struct RenderStats {
    int draw_calls = 0;
    int quads = 0;
    int texture_uploads = 0;
};

class Renderer {
public:
    virtual ~Renderer() = default;

    /// Size of the configured screen in pixels.
    virtual Vector2 screen_size() const = 0;

    /// Starts a frame on the screen picture, cleared to clear; no material, no clipping.
    virtual void begin_frame(const Color& clear) = 0;
    /// Sends everything queued; the screen picture is then complete (for present or a screenshot).
    virtual void end_frame() = 0;

    /// A filled rectangle: local rect carried through xf, in color.
    virtual void draw_rect(const Transform2D& xf, const Rect2& rect, const Color& color) = 0;
    /// The part src (texture pixels; a src without area = the whole texture) of tex, drawn over
    /// the local rectangle dst carried through xf, tinted by modulate, optionally mirrored.
    /// An empty texture draws nothing.
    virtual void draw_texture(const Transform2D& xf, const Texture& tex, const Rect2& dst,
                              const Rect2& src, const Color& modulate, bool flip_h = false,
                              bool flip_v = false) = 0;
    /// UTF-8 text in font at size pixels. top_left is the top-left corner of the text's box
    /// (the first baseline lies font.ascent(size) below it); "\n" starts a new line. Only the
    /// first visible code points are drawn ("\n" not counted; -1 = all). Under a transform
    /// without rotation or scale the text is placed on whole pixels so it stays sharp.
    virtual void draw_text(const Transform2D& xf, Font& font, int size, std::string_view utf8,
                           Vector2 top_left, const Color& color, int visible = -1);
    /// The same for a text its owner keeps laid out (a label's line): its quads are made at
    /// its first draw, not at every one.
    virtual void draw_glyphs(const Transform2D& xf, TextGlyphs& text, Vector2 top_left,
                             const Color& color, int visible = -1);

    /// A new offscreen picture of w x h pixels (its content is undefined until cleared).
    virtual std::shared_ptr<RenderTarget> create_render_target(int w, int h) = 0;
    /// Sends further drawing to target, or to the screen for nullptr. Each target keeps its
    /// own clipping stack; the material stays as it is.
    virtual void set_render_target(RenderTarget* target) = 0;
    /// Fills the whole current target (or the screen) with color, ignoring clipping.
    virtual void clear(const Color& color) = 0;

    /// Draws with material's shader until the next set_material or clear_material; a material
    /// whose shader is empty or does not compile draws as if there were none.
    virtual void set_material(std::shared_ptr<Material> material) = 0;
    void clear_material() { set_material(nullptr); }

    /// Limits drawing to the bounding box of local rect carried through xf, within any clip
    /// already pushed on the current target (scroll lists).
    virtual void push_clip(const Transform2D& xf, const Rect2& rect) = 0;
    /// Ends the innermost clip of the current target; extra pops are ignored.
    virtual void pop_clip() = 0;
    /// Puts up to `rows` more rows of a texture on the GPU now, between frames, so its first
    /// draw finds it there; true once all of it is there (or it has nothing to put there).
    virtual bool prepare(const Texture& texture, int rows) { return true; }
    /// Builds a shader's program now, between frames, so that its first draw finds it built.
    virtual void prepare(const Shader& shader) {}

    /// The screen picture of the last finished frame, RGBA, top row first; empty when this
    /// renderer keeps no picture.
    virtual Image read_frame() = 0;
    /// read_frame() written as a PNG file; false (and one logged error) on failure.
    bool save_screenshot(const std::string& path);
    /// A picture of a frame written as a PNG file; false (and one logged error) on failure.
    static bool save_picture(const Image& frame, const std::string& path);

    /// Counts of the last finished frame.
    virtual RenderStats stats() const { return {}; }

private:
    /// Laid-out glyphs of atlas drawn as draw_text places them.
    void draw_placed(const Transform2D& xf, const Texture& atlas, std::span<const PlacedGlyph> glyphs,
                     Vector2 top_left, const Color& color);
};

}  // namespace platform
