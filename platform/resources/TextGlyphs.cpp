/*
 * Caches the quads and atlas of one text: set() only stores the inputs and drops the old results,
 * and the first glyphs() or atlas() afterwards runs lay_out() once for both.
 */
#include "platform/resources/TextGlyphs.hpp"

#include <algorithm>

namespace platform {

void TextGlyphs::set(std::shared_ptr<Font> font, int size, std::string_view text) {
    font_ = std::move(font);
    size_ = size;
    text_ = text;
    laid_out_ = false;
    glyphs_.clear();
    atlas_.reset();
}

void TextGlyphs::lay_out() {
    // Set before the font check, so a missing or invalid font is not tried again until the next
    // set().
    laid_out_ = true;
    if (!font_ || !font_->valid()) return;
    glyphs_ = font_->layout(text_, size_);
    atlas_ = font_->atlas_texture(size_);
}

std::span<const PlacedGlyph> TextGlyphs::glyphs(int visible) {
    if (!laid_out_) lay_out();
    if (visible < 0) return glyphs_;
    // The quads come in the text's order, so the visible ones are a prefix.
    const auto end = std::partition_point(glyphs_.begin(), glyphs_.end(),
                                          [&](const PlacedGlyph& g) { return g.index < visible; });
    return {glyphs_.data(), std::size_t(end - glyphs_.begin())};
}

Texture* TextGlyphs::atlas() {
    if (!laid_out_) lay_out();
    return atlas_.get();
}

}  // namespace platform
