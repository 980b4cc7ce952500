/*
 * Fits a texture into a control's box. For every mode but Tile, place turns the texture and box
 * sizes into a target and a source rectangle for a single draw call. Tile is drawn piece by piece
 * in _draw, up to MAX_TILES.
 */
#include "platform/nodes/TextureRect.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.hpp"
#include "platform/core/NumberText.hpp"
#include "platform/render/Renderer.hpp"

namespace platform {

void TextureRect::set_texture(std::shared_ptr<Texture> tex) {
    texture_ = std::move(tex);
    // Only a 0 x 0 rectangle takes the texture's size, so a later texture does not resize one that
    // already has a size.
    if (texture_ && size.x == 0.0 && size.y == 0.0) size = texture_->size();
}

TextureRect::Placement TextureRect::place(StretchMode mode, Vector2 tex_size, Vector2 box) {
    const Rect2 whole({0, 0}, tex_size);
    switch (mode) {
        case StretchMode::Scale:
        case StretchMode::Tile:
            return {Rect2({0, 0}, box), whole};
        case StretchMode::Keep:
            return {Rect2({0, 0}, tex_size), whole};
        case StretchMode::KeepCentered:
            return {Rect2((box - tex_size) * 0.5, tex_size), whole};
        case StretchMode::KeepAspect:
        case StretchMode::KeepAspectCentered: {
            // The smaller ratio keeps all of it visible: 100 x 50 in a 200 x 200 box gives k = 2,
            // drawn 200 x 100, centred at y 50. tex_size must not be zero.
            const double k = std::min(box.x / tex_size.x, box.y / tex_size.y);
            const Vector2 fit = tex_size * k;
            const Vector2 at = mode == StretchMode::KeepAspect ? Vector2() : (box - fit) * 0.5;
            return {Rect2(at, fit), whole};
        }
        case StretchMode::KeepAspectCovered: {
            // The larger ratio fills the box: the same sizes give k = 4, so the middle 50 x 50
            // pixels are shown, from x 25.
            const double k = std::max(box.x / tex_size.x, box.y / tex_size.y);
            const Vector2 shown(box.x / k, box.y / k);  // texture pixels that fit the box
            return {Rect2({0, 0}, box), Rect2((tex_size - shown) * 0.5, shown)};
        }
    }
    return {Rect2({0, 0}, box), whole};
}

void TextureRect::_draw(Renderer& renderer, const Transform2D& xf, const Color& tint) {
    if (!texture_ || texture_->empty() || size.x <= 0.0 || size.y <= 0.0) return;
    const Vector2 tex = texture_->size();
    if (stretch_mode != StretchMode::Tile) {
        const Placement p = place(stretch_mode, tex, size);
        renderer.draw_texture(xf, *texture_, p.dst, p.src, tint, flip_h, flip_v);
        return;
    }
    // Kept as doubles until capped, since a huge box could exceed int.
    const double across_d = std::ceil(size.x / tex.x), down_d = std::ceil(size.y / tex.y);
    if (across_d * down_d > MAX_TILES && !tiles_reported_) {
        log::warning("texture rect " + name() + ": " + texture_->name() + " would need " +
                     shortest_real_text(across_d * down_d) + " tiles; only " +
                     std::to_string(MAX_TILES) + " are drawn");
        // Drawing repeats, so the warning is given once per node.
        tiles_reported_ = true;
    }
    const int across = int(std::min<double>(across_d, MAX_TILES));
    const int down = int(std::min<double>(down_d, MAX_TILES));
    int drawn = 0;
    // drawn counts across rows, so the cap is on the total.
    for (int j = 0; j < down && drawn < MAX_TILES; ++j)
        for (int i = 0; i < across && drawn < MAX_TILES; ++i, ++drawn) {
            // The last row and column are cut to the rectangle.
            const Vector2 at(i * tex.x, j * tex.y);
            // In a box 100 wide, the third 40-pixel tile is 20 wide; the source is cut equally, so
            // nothing is squeezed.
            const Vector2 part(std::min(tex.x, size.x - at.x), std::min(tex.y, size.y - at.y));
            renderer.draw_texture(xf, *texture_, Rect2(at, part), Rect2({0, 0}, part), tint, flip_h,
                                  flip_v);
        }
}

}  // namespace platform
