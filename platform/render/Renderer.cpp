/*
 * Turns text into textured quads and writes frames out as PNG files. Both text calls fetch placed
 * glyphs and the atlas that holds them, then share draw_placed(), which issues one draw_texture()
 * per glyph; since those quads use the same texture, they can go out in one batch.
 */
#include "platform/render/Renderer.hpp"

#include <cmath>

#include "platform/core/Log.hpp"

namespace platform {

void Renderer::draw_text(const Transform2D& xf, Font& font, int size, std::string_view utf8,
                         Vector2 top_left, const Color& color, int visible) {
    if (!font.valid() || utf8.empty() || visible == 0) return;
    // layout() rasterises glyphs the atlas still lacks, so it runs before the quads that sample
    // them are drawn.
    const auto glyphs = font.layout(utf8, size, visible);
    const auto atlas = font.atlas_texture(size);
    if (atlas) draw_placed(xf, *atlas, glyphs, top_left, color);
}

void Renderer::draw_glyphs(const Transform2D& xf, TextGlyphs& text, Vector2 top_left,
                           const Color& color, int visible) {
    if (text.text().empty() || visible == 0) return;
    const auto glyphs = text.glyphs(visible);
    if (Texture* atlas = text.atlas()) draw_placed(xf, *atlas, glyphs, top_left, color);
}

void Renderer::draw_placed(const Transform2D& xf, const Texture& atlas,
                           std::span<const PlacedGlyph> glyphs, Vector2 top_left, const Color& color) {
    if (glyphs.empty()) return;
    Transform2D place = xf;
    // Offsets from layout() are whole pixels, so rounding the start once keeps the letters'
    // spacing. Origin and top_left are added first: 10.3 + 0.4 gives 11, while rounding each alone
    // would give 10.
    if (xf.x == Vector2(1, 0) && xf.y == Vector2(0, 1)) {
        const Vector2 at = xf.origin + top_left;
        place = Transform2D::translation({std::round(at.x), std::round(at.y)});
        // Already part of place; kept, it would shift the text twice.
        top_left = Vector2();
    }
    for (const PlacedGlyph& g : glyphs)
        draw_texture(place, atlas, Rect2(top_left + g.dst.position, g.dst.size), g.src, color);
}

bool Renderer::save_screenshot(const std::string& path) { return save_picture(read_frame(), path); }

bool Renderer::save_picture(const Image& frame, const std::string& path) {
    if (frame.empty()) {
        log::error("screenshot " + path + ": this renderer keeps no picture");
        return false;
    }
    if (!frame.save_png(path)) {
        log::error("screenshot " + path + ": file cannot be written");
        return false;
    }
    return true;
}

}  // namespace platform
