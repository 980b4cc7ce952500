#include "platform/render/Renderer.hpp"

#include <cmath>

#include "platform/core/Log.hpp"

namespace platform {

void Renderer::draw_text(const Transform2D& xf, Font& font, int size, std::string_view utf8,
                         Vector2 top_left, const Color& color, int visible) {
    if (!font.valid() || utf8.empty() || visible == 0) return;
    auto glyphs = font.layout(utf8, size, visible);
    auto atlas = font.atlas_texture(size);
    if (glyphs.empty() || !atlas) return;
    Transform2D place = xf;
    if (xf.x == Vector2(1, 0) && xf.y == Vector2(0, 1)) {
        const Vector2 at = xf.origin + top_left;
        place = Transform2D::translation({std::round(at.x), std::round(at.y)});
        top_left = Vector2();
    }
    for (const PlacedGlyph& g : glyphs)
        draw_texture(place, *atlas, Rect2(top_left + g.dst.position, g.dst.size), g.src, color);
}

bool Renderer::save_screenshot(const std::string& path) {
    Image frame = read_frame();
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
