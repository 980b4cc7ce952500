// A font from TrueType bytes, used as the game's labels use one: opening it, its metrics,
// measuring and laying out Latin, Cyrillic and missing letters at a few sizes (rasterising
// their glyphs into the atlas) never fault, and every glyph's place in the atlas lies inside it.
#include "FuzzCheck.hpp"
#include "platform/resources/Font.hpp"

namespace {

constexpr const char* TEXT = "Camera 3: 12:05\nКамера 7 — ЁЖЩ\t中?";
constexpr int SIZES[] = {1, 13, 40};

void check_inside_atlas(platform::Font& font, int size, const std::vector<platform::PlacedGlyph>& glyphs) {
    if (glyphs.empty()) return;
    const std::shared_ptr<platform::Texture> atlas = font.atlas_texture(size);
    if (!atlas) fuzz::broken("glyphs without an atlas");
    for (const platform::PlacedGlyph& g : glyphs) {
        const platform::Rect2& src = g.src;
        if (src.position.x < 0 || src.position.y < 0 || src.end().x > atlas->width() || src.end().y > atlas->height())
            fuzz::broken("a glyph's place lies outside its atlas at size " + std::to_string(size));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::shared_ptr<platform::Font> font = platform::Font::from_bytes(fuzz::text_of(data, size), "fuzz.ttf");
    if (!font->valid()) return 0;
    for (char32_t cp : {U'A', U'Ж', U'中', char32_t(0x10FFFF)}) font->has_glyph(cp);
    for (int px : SIZES) {
        font->ascent(px);
        font->line_height(px);
        font->measure(TEXT, px);
        check_inside_atlas(*font, px, font->layout(TEXT, px));
        font->layout(TEXT, px, 3);
    }
    return 0;
}
