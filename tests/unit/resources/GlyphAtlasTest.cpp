#include <gtest/gtest.h>

#include <vector>

#include "platform/resources/GlyphAtlas.hpp"

using namespace platform;

TEST(GlyphAtlas, PacksWithoutOverlapAndGrowsDownwards) {
    GlyphAtlas atlas(64, 16, 128);
    const std::vector<std::uint8_t> bits(10 * 12, 200);
    std::vector<Rect2> placed;
    while (auto r = atlas.insert(10, 12, bits.data())) placed.push_back(*r);
    // 5 per 64-pixel row with padding, 9 rows in 128 pixels.
    EXPECT_EQ(placed.size(), 45u);
    EXPECT_EQ(atlas.texture()->height(), 128);
    for (std::size_t i = 0; i < placed.size(); ++i) {
        EXPECT_LE(placed[i].end().x, 64);
        for (std::size_t j = 0; j < i; ++j) EXPECT_FALSE(placed[i].intersects(placed[j]));
    }
    // White with coverage in alpha, as the text colour expects.
    const Texture& tex = *atlas.texture();
    const std::size_t at = (std::size_t(placed[44].position.y) * 64 + std::size_t(placed[44].position.x)) * 2;
    EXPECT_EQ(tex.pixels()[at], 255);
    EXPECT_EQ(tex.pixels()[at + 1], 200);
}

TEST(GlyphAtlas, RefusesWhatCanNeverFit) {
    GlyphAtlas atlas(32, 32, 32);
    std::vector<std::uint8_t> bits(40 * 40);
    EXPECT_FALSE(atlas.insert(40, 4, bits.data()));
    EXPECT_FALSE(atlas.insert(4, 40, bits.data()));
    EXPECT_TRUE(atlas.insert(0, 0, bits.data()));  // a space: no pixels, still placed
}
