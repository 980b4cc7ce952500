#pragma once
// GlyphAtlas: one texture into which the glyphs of one font at one pixel size
// are packed as they are first needed, row by row (shelves). The texture is
// white with the glyph coverage in alpha, so a text colour tints it directly.
// When a shelf no longer fits, the texture grows downwards; glyphs already
// placed keep their pixel rectangles.

#include <cstdint>
#include <memory>
#include <optional>

#include "platform/core/Rect2.hpp"
#include "platform/resources/Texture.hpp"

namespace platform {

class GlyphAtlas {
public:
    /// An atlas that starts width x initial_height pixels and grows up to width x max_height.
    GlyphAtlas(int width, int initial_height, int max_height);

    /// Copies a w x h coverage bitmap (one byte per pixel, rows from the top) into
    /// free space; its pixel rectangle in the texture, or nullopt when the atlas is full.
    std::optional<Rect2> insert(int w, int h, const std::uint8_t* coverage);

    const std::shared_ptr<Texture>& texture() const { return texture_; }

private:
    bool grow_to(int height);

    static constexpr int PADDING = 1;  // clear pixels around each glyph keep filtering clean
    std::shared_ptr<Texture> texture_;
    int max_height_;
    int shelf_x_ = PADDING;
    int shelf_y_ = PADDING;
    int shelf_h_ = 0;
};

}  // namespace platform
