/*
 * Checks that glyph quads kept between draws match a fresh layout by the font, and that a label
 * lays its text out again when something it depends on changes. The label tests draw into a
 * renderer that records quads, so the layout is judged by the number and place of the quads.
 */
#include <gtest/gtest.h>

#include "platform/nodes/Label.hpp"
#include "platform/render/NullRenderer.hpp"
#include "platform/resources/TextGlyphs.hpp"

using namespace platform;

namespace {
const char* const DEJAVU = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Loads the font once and shares it between the tests; comparing atlas pointers below relies on
// getting the same font object each time.
std::shared_ptr<Font> dejavu() {
    static auto font = Font::load(DEJAVU);
    EXPECT_TRUE(font->valid()) << "fonts-dejavu-core provides " << DEJAVU;
    return font;
}

// Draws kept texts as every renderer does by default and writes down the glyph quads.
class QuadRenderer final : public NullRenderer {
public:
    std::vector<Rect2> quads;
    void draw_texture(const Transform2D& xf, const Texture&, const Rect2& dst, const Rect2&, const Color&,
                      bool, bool) override {
        quads.push_back(Rect2(xf.xform(dst.position), dst.size));
    }
    // Goes past NullRenderer to the base Renderer's version, whose draw_texture calls end up in
    // the override above.
    void draw_glyphs(const Transform2D& xf, TextGlyphs& text, Vector2 top_left, const Color& color,
                     int visible) override {
        Renderer::draw_glyphs(xf, text, top_left, color, visible);
    }
};
}  // namespace

TEST(TextGlyphs, TheVisiblePartIsWhatTheFontLaysOut) {
    // Spaces count as characters but draw no quad, so the kept quads are cut by character.
    const std::string text = "Жук и ёж";
    TextGlyphs kept;
    kept.set(dejavu(), 24, text);
    // -1 asks for the whole text and 20 is more than its 8 characters. With 3 and 4 the same three
    // quads are expected, because the fourth character is a space.
    for (int visible : {-1, 0, 1, 3, 4, 5, 8, 20}) {
        const auto fresh = dejavu()->layout(text, 24, visible);
        const auto glyphs = kept.glyphs(visible);
        ASSERT_EQ(glyphs.size(), fresh.size()) << visible;
        for (std::size_t i = 0; i < fresh.size(); ++i) {
            EXPECT_EQ(glyphs[i].dst, fresh[i].dst) << visible << " " << i;
            EXPECT_EQ(glyphs[i].src, fresh[i].src) << visible << " " << i;
        }
    }
    EXPECT_EQ(kept.atlas(), dejavu()->atlas_texture(24).get());
}

TEST(Label, KeptQuadsFollowTheTextFontSizeAndWidth) {
    QuadRenderer r;
    Label label;
    label.font = dejavu();
    label.font_size = 20;
    label.text = "ab";
    label._draw(r, Transform2D(), Color());
    EXPECT_EQ(r.quads.size(), 2u);

    label.text = "abcd";
    // Draws append to the list, so it is emptied before each new one.
    r.quads.clear();
    label._draw(r, Transform2D(), Color());
    EXPECT_EQ(r.quads.size(), 4u);

    const double small = r.quads[0].size.y;
    label.font_size = 40;
    r.quads.clear();
    label._draw(r, Transform2D(), Color());
    ASSERT_EQ(r.quads.size(), 4u);
    // Twice the font size should give about twice the glyph height; 1.5 leaves room for rounding
    // to pixels.
    EXPECT_GT(r.quads[0].size.y, small * 1.5);

    // Wrapped at a narrower width, the words go to two lines.
    label.text = "ab cd";
    label.autowrap = true;
    label.size = {1000, 0};
    r.quads.clear();
    label._draw(r, Transform2D(), Color());
    ASSERT_EQ(r.quads.size(), 4u);
    // The space has no quad, so index 2 is the "c". It is compared with the "a" because both
    // letters reach the same height.
    EXPECT_EQ(r.quads[2].position.y, r.quads[0].position.y);
    // One pixel wider than "ab": the first word fits, but "ab cd" does not.
    label.size = {dejavu()->measure("ab", 40).x + 1, 0};
    r.quads.clear();
    label._draw(r, Transform2D(), Color());
    ASSERT_EQ(r.quads.size(), 4u);
    EXPECT_GT(r.quads[2].position.y, r.quads[0].position.y);

    // An outline draws the same kept quads eight more times, around the fill.
    label.outline_size = 2;
    r.quads.clear();
    label._draw(r, Transform2D(), Color());
    // Each of the two lines has 2 quads drawn 9 times, 36 in all. The first line's fill comes
    // after its eight outline passes, at index 16, and the first pass lies 2 up and left of it.
    ASSERT_EQ(r.quads.size(), 9u * 2u + 9u * 2u);
    EXPECT_EQ(r.quads[0].position + Vector2(2, 2), r.quads[8 * 2].position);
}
