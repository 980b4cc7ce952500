/*
 * Stores each drawing call as a Call and replays the list in order on a real renderer. While
 * recording, textures owned by a shared_ptr are held and materials are copied, so they outlive the
 * caller's frame. Anything that may look different later clears steady_, which is never set again,
 * so one such call marks the whole recording.
 */
#include "platform/render/DrawRecording.hpp"

namespace platform {

// An expired weak_from_this means that no shared_ptr owns the texture, so the recording could not
// keep it alive.
bool DrawRecording::stays(const Texture& tex) {
    return !tex.drawn_on_gpu() && !tex.keeps_pixels() && !tex.weak_from_this().expired();
}

void DrawRecording::draw_rect(const Transform2D& xf, const Rect2& rect, const Color& color) {
    calls_.push_back({Call::Kind::Rect, xf, rect, {}, color});
}

void DrawRecording::draw_texture(const Transform2D& xf, const Texture& tex, const Rect2& dst, const Rect2& src,
                                 const Color& modulate, bool flip_h, bool flip_v) {
    if (!stays(tex)) steady_ = false;
    Call call{Call::Kind::Texture, xf, dst, src, modulate, flip_h, flip_v, &tex};
    call.held = tex.weak_from_this().lock();
    calls_.push_back(std::move(call));
}

void DrawRecording::clear(const Color& color) { calls_.push_back({Call::Kind::Clear, {}, {}, {}, color}); }

void DrawRecording::set_material(std::shared_ptr<Material> material) {
    Call call{Call::Kind::Material};
    if (material) {
        // Textures among the uniforms are sampled only at play time, so they are judged like drawn
        // ones; a null one is ignored.
        for (const auto& [name, value] : material->uniforms())
            if (auto* tex = std::get_if<std::shared_ptr<Texture>>(&value); tex && *tex && !stays(**tex))
                steady_ = false;
        // A copy: the item sets "time" on its material again every frame.
        call.material = std::make_shared<Material>(*material);
    }
    calls_.push_back(std::move(call));
}

void DrawRecording::push_clip(const Transform2D& xf, const Rect2& rect) {
    calls_.push_back({Call::Kind::PushClip, xf, rect});
}

void DrawRecording::pop_clip() { calls_.push_back({Call::Kind::PopClip}); }

void DrawRecording::play(Renderer& renderer) const {
    for (const Call& c : calls_) {
        switch (c.kind) {
            case Call::Kind::Rect: renderer.draw_rect(c.xf, c.rect, c.color); break;
            case Call::Kind::Texture:
                // The plain pointer is followed here. For a texture without a shared owner nothing
                // is held, so such a recording must be played while the caller's texture still
                // exists.
                renderer.draw_texture(c.xf, *c.texture, c.rect, c.src, c.color, c.flip_h, c.flip_v);
                break;
            case Call::Kind::Clear: renderer.clear(c.color); break;
            case Call::Kind::Material: renderer.set_material(c.material); break;
            case Call::Kind::PushClip: renderer.push_clip(c.xf, c.rect); break;
            case Call::Kind::PopClip: renderer.pop_clip(); break;
        }
    }
}

}  // namespace platform
