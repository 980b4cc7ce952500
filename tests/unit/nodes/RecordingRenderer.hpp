/*
 * Turns each drawing call into one entry of a flat list that tests can search and compare. The
 * list keeps the order of the calls and is emptied when a frame begins, so it covers the time
 * since the latest begin_frame(). A test that calls a widget's draw method directly begins no
 * frame and has to clear the list itself. Textures, materials and targets are kept as bare
 * pointers, which stay usable only while something else owns the objects.
 */
#pragma once
// A renderer that draws nothing and writes down every call, for tests that
// check what the tree drawer hands to the renderer.

#include <string>
#include <vector>

#include "platform/render/Renderer.hpp"

// One record serves all kinds; fields that a kind does not use keep their defaults. The renderer
// fills the first five by position, so their order must not change.
struct RecordedCall {
    enum class Kind { Rect, Texture, Text, Clear, Target, Material, PushClip, PopClip };
    Kind kind;
    platform::Transform2D xf;
    platform::Rect2 rect;
    platform::Rect2 src;
    platform::Color color;
    // Not owned: a test that reads through it must keep the texture alive.
    const platform::Texture* texture = nullptr;
    std::string text;
    int visible = -1;
    const platform::Material* material = nullptr;
    const platform::RenderTarget* target = nullptr;
    platform::Vector2 target_size;  // as it was set: a scratch target may be gone once drawn into
    double time_uniform = -1.0;  // the material's "time" when it was set
};

class RecordingRenderer final : public platform::Renderer {
public:
    using Kind = RecordedCall::Kind;
    std::vector<RecordedCall> calls;
    int frames_begun = 0;
    int frames_ended = 0;

    platform::Vector2 screen_size() const override { return {1920, 1080}; }
    void begin_frame(const platform::Color&) override {
        ++frames_begun;
        calls.clear();
    }
    void end_frame() override { ++frames_ended; }
    void draw_rect(const platform::Transform2D& xf, const platform::Rect2& r, const platform::Color& c) override {
        calls.push_back({Kind::Rect, xf, r, {}, c});
    }
    // The two flags at the end are not recorded, so tests cannot check them here.
    void draw_texture(const platform::Transform2D& xf, const platform::Texture& tex, const platform::Rect2& dst,
                      const platform::Rect2& src, const platform::Color& c, bool, bool) override {
        RecordedCall call{Kind::Texture, xf, dst, src, c};
        call.texture = &tex;
        calls.push_back(call);
    }
    void draw_text(const platform::Transform2D& xf, platform::Font&, int, std::string_view utf8,
                   platform::Vector2 top_left, const platform::Color& c, int visible) override {
        record_text(xf, utf8, top_left, c, visible);
    }
    // Recorded as Text, just like draw_text(), so a test need not know which way the text was
    // drawn.
    void draw_glyphs(const platform::Transform2D& xf, platform::TextGlyphs& text, platform::Vector2 top_left,
                     const platform::Color& c, int visible) override {
        record_text(xf, text.text(), top_left, c, visible);
    }
    std::shared_ptr<platform::RenderTarget> create_render_target(int w, int h) override {
        return std::make_shared<platform::RenderTarget>(platform::Texture::gpu_only(w, h, "target"));
    }
    // A null target is recorded as well, with an empty size; it marks the end of drawing into the
    // one before.
    void set_render_target(platform::RenderTarget* target) override {
        RecordedCall call{Kind::Target};
        call.target = target;
        if (target) call.target_size = target->size();
        calls.push_back(call);
    }
    void clear(const platform::Color& c) override { calls.push_back({Kind::Clear, {}, {}, {}, c}); }
    // Only the bare pointer is kept. The "time" is copied now, because the material may be changed
    // later; it stays -1 with no material, no such uniform, or one that is not a double.
    void set_material(std::shared_ptr<platform::Material> m) override {
        RecordedCall call{Kind::Material};
        call.material = m.get();
        if (m)
            if (auto* t = m->uniform("time"); t && std::holds_alternative<double>(*t))
                call.time_uniform = std::get<double>(*t);
        calls.push_back(call);
    }
    void push_clip(const platform::Transform2D& xf, const platform::Rect2& r) override {
        calls.push_back({Kind::PushClip, xf, r});
    }
    void pop_clip() override { calls.push_back({Kind::PopClip}); }
    platform::Image read_frame() override { return {}; }

    // The top left corner is stored as the position of a rectangle without a size. The text is
    // copied, as the view may not outlive the call.
    void record_text(const platform::Transform2D& xf, std::string_view utf8, platform::Vector2 top_left,
                     const platform::Color& c, int visible) {
        RecordedCall call{Kind::Text, xf, platform::Rect2(top_left, {}), {}, c};
        call.text = std::string(utf8);
        call.visible = visible;
        calls.push_back(call);
    }

    /// The calls of one kind, in order.
    std::vector<RecordedCall> of(Kind kind) const {
        // These are copies, so they outlast the next begin_frame(); the objects they point to may
        // not.
        std::vector<RecordedCall> out;
        for (const auto& c : calls)
            if (c.kind == kind) out.push_back(c);
        return out;
    }
};
