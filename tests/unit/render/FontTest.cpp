#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "platform/core/Log.hpp"
#include "platform/os/FileSystem.hpp"
#include "platform/resources/Font.hpp"
#include "platform/resources/Utf8.hpp"

using namespace platform;

namespace {
const char* const DEJAVU = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

std::shared_ptr<Font> dejavu() {
    auto font = Font::load(DEJAVU);
    EXPECT_TRUE(font->valid()) << "fonts-dejavu-core provides " << DEJAVU;
    return font;
}

// Highest glyph coverage inside an atlas rectangle.
int max_coverage(const Texture& atlas, const Rect2& r) {
    int best = 0;
    for (int y = int(r.position.y); y < int(r.end().y); ++y)
        for (int x = int(r.position.x); x < int(r.end().x); ++x)
            best = std::max<int>(best, atlas.pixels()[(std::size_t(y) * atlas.width() + x) * 2 + 1]);
    return best;
}
}  // namespace

TEST(Font, CoversLatinAndCyrillic) {
    auto font = dejavu();
    for (char32_t cp = U'А'; cp <= U'я'; ++cp) EXPECT_TRUE(font->has_glyph(cp)) << int(cp);
    for (char32_t cp : U"ЁёAzÀé«»—…№") EXPECT_TRUE(cp == 0 || font->has_glyph(cp)) << int(cp);
    EXPECT_FALSE(font->has_glyph(U'\U000F0000'));  // private use: the missing-glyph box
}

TEST(Font, CyrillicGlyphsAreRasterisedIntoTheAtlas) {
    auto font = dejavu();
    const std::string text = "Съешь же ещё этих мягких французских булок";
    const auto glyphs = font->layout(text, 32);
    // Every letter draws; the spaces draw nothing.
    const std::u32string cps = utf8::decode(text);
    const auto letters = std::count_if(cps.begin(), cps.end(), [](char32_t c) { return c != U' '; });
    ASSERT_EQ(glyphs.size(), std::size_t(letters));
    auto atlas = font->atlas_texture(32);
    for (const PlacedGlyph& g : glyphs) {
        EXPECT_GT(max_coverage(*atlas, g.src), 200);
        EXPECT_LE(g.src.end().x, atlas->width());
        EXPECT_LE(g.src.end().y, atlas->height());
    }
    // Left to right on one line, inside the measured box.
    const Vector2 box = font->measure(text, 32);
    for (std::size_t i = 1; i < glyphs.size(); ++i)
        EXPECT_GT(glyphs[i].dst.position.x, glyphs[i - 1].dst.position.x);
    EXPECT_LE(glyphs.back().dst.end().x, box.x + 1);
    EXPECT_EQ(box.y, font->line_height(32));
}

TEST(Font, LinesAndVisibleCount) {
    auto font = dejavu();
    EXPECT_EQ(font->measure("Один\nДва", 20).y, 2.0 * font->line_height(20));
    EXPECT_EQ(font->measure("", 20), Vector2(0, font->line_height(20)));
    EXPECT_GT(font->measure("Широкая строка\nУзко", 20).x, font->measure("Узко", 20).x);
    // The second line starts one line height lower, at the left edge.
    const auto two = font->layout("Т\nТ", 20);
    ASSERT_EQ(two.size(), 2u);
    EXPECT_EQ(two[1].dst.position.y - two[0].dst.position.y, font->line_height(20));
    EXPECT_EQ(two[1].dst.position.x, two[0].dst.position.x);
    // visible counts code points, not bytes, and skips the line break.
    EXPECT_EQ(font->layout("Жук\nЖук", 20, 4).size(), 4u);
    EXPECT_EQ(font->layout("Жук", 20, 0).size(), 0u);
}

TEST(Font, GrowingAtlasKeepsEarlierGlyphs) {
    auto font = dejavu();
    const auto first = font->layout("Ж", 160);
    ASSERT_EQ(first.size(), 1u);
    auto atlas = font->atlas_texture(160);
    const int height_before = atlas->height();
    const int coverage = max_coverage(*atlas, first[0].src);
    std::string many;
    for (char32_t cp = U'А'; cp <= U'я'; ++cp) many += utf8::encode(cp);
    font->layout(many, 160);
    EXPECT_GT(atlas->height(), height_before);
    EXPECT_EQ(font->layout("Ж", 160)[0].src, first[0].src);
    EXPECT_EQ(max_coverage(*atlas, first[0].src), coverage);
}

TEST(Font, BrokenFontIsEmptyWithOneError) {
    const int before = log::count(log::Level::Error);
    auto font = Font::from_bytes("not a font at all", "broken.ttf");
    EXPECT_EQ(log::count(log::Level::Error), before + 1);
    EXPECT_FALSE(font->valid());
    EXPECT_EQ(font->measure("текст", 20), Vector2());
    EXPECT_TRUE(font->layout("текст", 20).empty());
    EXPECT_EQ(font->atlas_texture(20), nullptr);
    EXPECT_EQ(log::count(log::Level::Error), before + 1);
}

namespace {
// The table directory entry of a table: tag, checksum, offset, length.
char* table_entry(std::string& ttf, const char* tag) {
    const int tables = (std::uint8_t(ttf[4]) << 8) | std::uint8_t(ttf[5]);
    for (int i = 0; i < tables; ++i)
        if (ttf.compare(12 + 16 * i, 4, tag) == 0) return &ttf[12 + 16 * i];
    return nullptr;
}
std::uint32_t big_endian(const char* p) {
    return std::uint32_t(std::uint8_t(p[0])) << 24 | std::uint32_t(std::uint8_t(p[1])) << 16 |
           std::uint32_t(std::uint8_t(p[2])) << 8 | std::uint8_t(p[3]);
}
// The font with one table's place moved far past the end of the file.
std::string with_table_moved(std::string ttf, const char* tag) {
    std::memcpy(table_entry(ttf, tag) + 8, "\x7f\xff\xff\x00", 4);
    return ttf;
}
// The font with the outline of glyph `glyph` placed far past the end of the file, by its
// entry in the outlines' index ('loca', four bytes an entry in this font). The glyph before it
// ends there, so it points past the end too.
std::string with_outline_moved(std::string ttf, int glyph) {
    const char* head = table_entry(ttf, "head");
    EXPECT_NE(ttf[big_endian(head + 8) + 51], 0) << "long 'loca' entries";  // indexToLocFormat
    std::memcpy(&ttf[big_endian(table_entry(ttf, "loca") + 8) + 4 * glyph], "\x7f\xff\xff\x00", 4);
    return ttf;
}
// The font with every byte of its glyph outlines overwritten.
std::string with_outlines_scrambled(std::string ttf) {
    const char* glyf = table_entry(ttf, "glyf");
    std::memset(&ttf[big_endian(glyf + 8)], 0xff, big_endian(glyf + 12));
    return ttf;
}
}  // namespace

TEST(Font, DamagedFontsGiveOneErrorAndNeverReadPastTheirBytes) {
    const std::string ttf = *fs::read_file(DEJAVU);
    struct Case {
        const char* name;
        std::string bytes;
        bool opens;  // a font whose glyphs fail only when drawn
    };
    const Case cases[] = {
        {"cut in half", ttf.substr(0, ttf.size() / 2), false},
        {"cut after its directory", ttf.substr(0, 300), false},
        {"head past the end", with_table_moved(ttf, "head"), false},
        {"loca past the end", with_table_moved(ttf, "loca"), false},
        {"hmtx past the end", with_table_moved(ttf, "hmtx"), false},
        {"outlines scrambled", with_outlines_scrambled(ttf), true},
        {"outlines past the end", with_table_moved(ttf, "glyf"), true},  // FreeType loads them empty
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int before = log::count(log::Level::Error);
        testing::internal::CaptureStderr();
        auto font = Font::from_bytes(c.bytes, c.name);
        EXPECT_EQ(font->valid(), c.opens);
        for (int frame = 0; frame < 3; ++frame) EXPECT_TRUE(font->layout("Камера 3", 24).empty());
        const std::string printed = testing::internal::GetCapturedStderr();
        EXPECT_EQ(log::count(log::Level::Error), before + 1);
        EXPECT_NE(printed.find(std::string("font ") + c.name + ": "), std::string::npos) << printed;
    }
}

TEST(Font, AGlyphWhoseOutlineLiesPastTheEndIsLeftOutWithOneError) {
    // In DejaVu Sans, glyph 36 is "A" and glyph 35 "@"; FreeType would load both as empty glyphs.
    const std::string ttf = *fs::read_file(DEJAVU);
    ASSERT_EQ(Font::from_bytes(ttf, "whole")->layout("@AB", 24).size(), 3u);
    const int before = log::count(log::Level::Error);
    testing::internal::CaptureStderr();
    auto font = Font::from_bytes(with_outline_moved(ttf, 36), "moved.ttf");
    ASSERT_TRUE(font->valid());
    for (int frame = 0; frame < 3; ++frame) EXPECT_EQ(font->layout("@AB", 24).size(), 1u);
    const std::string printed = testing::internal::GetCapturedStderr();
    EXPECT_EQ(log::count(log::Level::Error), before + 1);
    EXPECT_NE(printed.find("font moved.ttf: glyph 35's outline lies past the end of the file"), std::string::npos)
        << printed;
}
