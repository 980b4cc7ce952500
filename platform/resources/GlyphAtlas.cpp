/*
 * Packs glyph bitmaps into one texture, left to right on shelves stacked downwards. insert() tries
 * the current shelf, then opens a new one, and calls grow_to() when the glyph would pass the
 * bottom edge; placed glyphs are not moved or removed.
 */
#include "platform/resources/GlyphAtlas.hpp"

#include <algorithm>
#include <cstring>
#include <vector>

namespace platform {
namespace {
std::vector<std::uint8_t> blank_la8(int w, int h) {
    std::vector<std::uint8_t> px(std::size_t(w) * h * 2, 0);
    for (std::size_t i = 0; i < px.size(); i += 2) px[i] = 255;  // white, fully transparent
    return px;
}
}  // namespace

GlyphAtlas::GlyphAtlas(int width, int initial_height, int max_height)
    : texture_(Texture::from_pixels(width, initial_height, Texture::Format::LA8,
                                    blank_la8(width, initial_height), "glyph atlas")),
      max_height_(std::max(initial_height, max_height)) {
    texture_->set_keep_pixels(true);
}

bool GlyphAtlas::grow_to(int height) {
    const int w = texture_->width();
    const int old_h = texture_->height();
    // Doubles until the need is met: from 64, a need of 130 gives 256. The starting height has to
    // be above zero, or the loop would not end.
    int new_h = old_h;
    while (new_h < height) new_h *= 2;
    if (new_h > max_height_) return false;
    std::vector<std::uint8_t> px = blank_la8(w, new_h);
    // The width is unchanged, so the old rows form one block at the front of the new buffer.
    std::memcpy(px.data(), texture_->pixels().data(), std::size_t(w) * old_h * 2);
    texture_->replace_pixels(w, new_h, std::move(px));
    return true;
}

std::optional<Rect2> GlyphAtlas::insert(int w, int h, const std::uint8_t* coverage) {
    const int width = texture_->width();
    if (w < 0 || h < 0 || w + 2 * PADDING > width) return std::nullopt;
    // At width 256 with the cursor at 250, a 10 pixel wide glyph would need 261, so it starts a
    // new shelf below the tallest glyph of this one.
    if (shelf_x_ + w + PADDING > width) {  // next shelf
        shelf_y_ += shelf_h_ + PADDING;
        shelf_x_ = PADDING;
        shelf_h_ = 0;
    }
    if (shelf_y_ + h + PADDING > texture_->height() && !grow_to(shelf_y_ + h + PADDING))
        return std::nullopt;
    const int x = shelf_x_, y = shelf_y_;
    if (w > 0 && h > 0) {
        // Fetched after any growth, which replaces the pixels. Only the alpha byte of each pair is
        // written; the white stays.
        std::uint8_t* px = texture_->edit_pixels();
        for (int row = 0; row < h; ++row) {
            std::uint8_t* dst = px + (std::size_t(y + row) * width + x) * 2;
            for (int col = 0; col < w; ++col) dst[col * 2 + 1] = coverage[std::size_t(row) * w + col];
        }
    }
    shelf_x_ += w + PADDING;
    shelf_h_ = std::max(shelf_h_, h);
    return Rect2(x, y, w, h);
}

}  // namespace platform
