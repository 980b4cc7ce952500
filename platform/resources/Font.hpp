#pragma once
// Font: a TrueType font, drawable at any pixel size. The size is the em size
// in pixels (as a font size in a text editor). Glyphs are rasterised the
// first time they are drawn at a size and kept in one atlas per size.
//
// Text placement: a text's box starts at its top-left corner; line i has its
// baseline at i * line_height(size) + ascent(size). "\n" starts a new line.
//
//   auto font = Font::load("data/src/fonts/default_marvek_font.ttf");
//   Vector2 box = font->measure("Камера 3", 32);   // for centring a label
//   renderer.draw_text(xf, *font, 32, "Камера 3", {0, 0}, Color());

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Rect2.hpp"
#include "platform/resources/Texture.hpp"

namespace platform {

/// One glyph quad of a laid-out text: where it goes and where it is in the atlas.
struct PlacedGlyph {
    Rect2 dst;      ///< pixels, relative to the text's top-left corner
    Rect2 src;      ///< pixels of the atlas texture
    int index = 0;  ///< the code point it shows, counted from the text's first ("\n" not counted)
};

class Font {
public:
    Font();
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    /// Loads a TTF file; on failure an empty font (draws nothing) and one logged error naming the file.
    static std::shared_ptr<Font> load(const std::string& path);
    /// TrueType bytes in, a font out (never null; FreeType reads them): bytes it cannot open give
    /// an empty font and one logged error naming `name`; glyphs that do not load later are left
    /// out, with one error for the font.
    static std::shared_ptr<Font> from_bytes(std::string ttf, std::string name);

    /// False for an empty font: it measures as nothing and draws nothing.
    bool valid() const;
    const std::string& name() const { return name_; }
    /// Whether the font has its own glyph for the code point (not the missing-glyph box).
    bool has_glyph(char32_t cp) const;

    /// Distance from a line's top to its baseline, in pixels.
    int ascent(int size) const;
    /// Distance between the baselines of two lines, in pixels.
    int line_height(int size) const;
    /// Width of the widest line and height of all lines (an empty text is one empty line).
    Vector2 measure(std::string_view utf8, int size) const;

    /// The glyph quads of the text, rasterising glyphs it has not drawn before.
    /// visible limits them to the first that many code points ("\n" not counted); -1 = all.
    std::vector<PlacedGlyph> layout(std::string_view utf8, int size, int visible = -1);
    /// The atlas texture that layout()'s src rectangles refer to; null for an empty font.
    std::shared_ptr<Texture> atlas_texture(int size);

    /// Sizes are clamped to this range.
    static constexpr int MIN_SIZE = 1;
    static constexpr int MAX_SIZE = 512;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::string name_;
};

}  // namespace platform
