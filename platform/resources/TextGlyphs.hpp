#pragma once
// TextGlyphs: a text in a font at a size, kept laid out. Its glyph quads are
// made the first time they are asked for (rasterising the glyphs the font has
// not drawn before) and kept until it is set again: a label on screen is drawn
// every frame, and eight times more for its outline, with the very same quads.
//
//   TextGlyphs clock;
//   clock.set(font, 48, "0:03");
//   renderer.draw_glyphs(xf, clock, {0, 0}, Color(1, 1, 1, 1));

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/resources/Font.hpp"

namespace platform {

class TextGlyphs {
public:
    /// What is laid out; its quads are made at the next ask.
    void set(std::shared_ptr<Font> font, int size, std::string_view text);

    const std::string& text() const { return text_; }
    /// The quads of the first visible code points ("\n" not counted; -1 = all), laid out
    /// at the first call; none without a valid font.
    std::span<const PlacedGlyph> glyphs(int visible = -1);
    /// The atlas texture the quads' src rectangles refer to; null without a valid font.
    Texture* atlas();

private:
    void lay_out();

    std::shared_ptr<Font> font_;
    int size_ = 0;
    std::string text_;
    bool laid_out_ = false;
    std::vector<PlacedGlyph> glyphs_;
    std::shared_ptr<Texture> atlas_;
};

}  // namespace platform
