/*
 * Finds which texture pixels to show and where they land. source_rect cuts a cell from the region
 * or whole texture, and placed_rect gives it a rectangle of equal size. Drawing and get_rect share
 * both, so they agree on the area covered.
 */
#include "platform/nodes/Sprite.hpp"

#include <algorithm>

#include "platform/render/Renderer.hpp"

namespace platform {

Rect2 Sprite::placed_rect(Vector2 size, bool centered, Vector2 offset) {
    const Vector2 corner = centered ? size * -0.5 : Vector2();
    return Rect2(corner + offset, size);
}

Rect2 Sprite::source_rect() const {
    if (!texture) return {};
    const Rect2 sheet = region_enabled ? region_rect : Rect2({0, 0}, texture->size());
    // Counts are raised to 1 to avoid dividing by zero. With 4 x 2 cells, frame 6 is column 2, row
    // 1, and frame 9 is held at 7.
    const int across = std::max(1, hframes), down = std::max(1, vframes);
    const int cell = std::clamp(frame, 0, across * down - 1);
    const Vector2 cell_size(sheet.size.x / across, sheet.size.y / down);
    return Rect2(sheet.position + Vector2((cell % across) * cell_size.x, (cell / across) * cell_size.y),
                 cell_size);
}

Rect2 Sprite::get_rect() const { return placed_rect(source_rect().size, centered, offset); }

void Sprite::_draw(Renderer& renderer, const Transform2D& xf, const Color& tint) {
    if (!texture || texture->empty()) return;
    const Rect2 src = source_rect();
    if (!src.has_area()) return;
    renderer.draw_texture(xf, *texture, placed_rect(src.size, centered, offset), src, tint, flip_h,
                          flip_v);
}

}  // namespace platform
