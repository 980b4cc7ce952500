// Pictures of the shipped maps that a player must be able to see: the roofer's
// climb stays inside the picture and clear of the HUD, the street bench hides
// the fence behind it, the fallen kitchen chair stands out from the floor.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/ConfigFile.hpp"
#include "platform/resources/Texture.hpp"
#include "support/TestProgram.hpp"
#include "tools/HudAreas.hpp"
#include "tools/PictureChange.hpp"

namespace {

const std::string MAPS = std::string(WATCHPOST_DATA_ROOT) + "/src/maps/";

std::shared_ptr<platform::Texture> texture(const std::string& map, const std::string& key) {
    auto t = platform::Texture::load(MAPS + map + "/textures/" + key + ".png");
    EXPECT_FALSE(t->empty()) << key;
    return t;
}

platform::Vector2 position(const std::string& map, const std::string& object) {
    platform::ConfigFile cfg;
    EXPECT_TRUE(cfg.load(MAPS + map + "/anomalies/" + object + ".object")) << object;
    return cfg.get_value("init", "position", platform::Vector2()).to_vector2();
}

// The alpha of a texture placed at `at`, at a point of the picture (0 outside it).
int alpha(const platform::Texture& t, platform::Vector2 at, int x, int y) {
    x -= static_cast<int>(at.x), y -= static_cast<int>(at.y);
    if (x < 0 || y < 0 || x >= t.width() || y >= t.height()) return 0;
    return t.pixels()[(std::size_t(y) * t.width() + x) * 4 + 3];
}

// Until it lunges at the lens, every picture of the roofer's climb lies wholly inside the
// camera picture (its head too) and nowhere under the HUD.
TEST(ShippedPictures, RooferClimbsInViewOfTheCamera) {
    test::TempDir user;
    test::TestProgram prog(user.str());
    std::vector<platform::Rect2> hud;
    for (const auto& a : tools::HudAreas().areas({"Backyard", "Двор"})) hud.push_back(a.rect);
    const platform::Vector2 at = position("russian_town", "cam0/right_rare");
    for (const char* key : {"cam0/roofer1", "cam0/roofer2", "cam0/roofer3", "cam0/roofer4"}) {
        SCOPED_TRACE(key);
        const auto t = texture("russian_town", key);
        const auto seen = tools::picture_change(nullptr, t.get(), at, {1920, 1080}, hud);
        ASSERT_GT(seen.pixels, 0u);
        EXPECT_EQ(seen.covered, 0u);
        const auto& b = seen.bounds;
        EXPECT_TRUE(b.position.x > 0 && b.position.y > 0 && b.end().x < 1920 && b.end().y < 1080)
            << "at " << b.position.x << ", " << b.position.y << " to " << b.end().x << ", " << b.end().y;
    }
}

// Along every row of the street bench, from its leftmost solid pixel to its rightmost, no solid
// pixel of the fence behind it shows: the bench is not see-through where it stands before it.
TEST(ShippedPictures, StreetBenchHidesTheFence) {
    const auto bench = texture("russian_town", "cam1/bench");
    const auto fence = texture("russian_town", "cam1/fence");
    const platform::Vector2 bench_at = position("russian_town", "cam1/50_bench");
    const platform::Vector2 fence_at = position("russian_town", "cam1/20_fence");
    int fence_behind = 0, showing = 0;
    for (int y = 0; y < 1080; ++y) {
        int left = 1920, right = -1;
        for (int x = 0; x < 1920; ++x)
            if (alpha(*bench, bench_at, x, y) >= 250) left = std::min(left, x), right = std::max(right, x);
        for (int x = left; x <= right; ++x) {
            if (alpha(*fence, fence_at, x, y) < 250) continue;
            ++fence_behind;
            showing += alpha(*bench, bench_at, x, y) < 250;
        }
    }
    EXPECT_GT(fence_behind, 1000);  // the bench does stand before the fence
    EXPECT_EQ(showing, 0);
}

// Mean brightness (0..255) of `t`'s solid pixels, and of `under`'s pixels at the same places.
std::pair<double, double> brightness(const platform::Texture& t, platform::Vector2 at, const platform::Texture& under) {
    const auto luma = [](const std::uint8_t* p) { return 0.2126 * p[0] + 0.7152 * p[1] + 0.0722 * p[2]; };
    double own = 0, behind = 0;
    int n = 0;
    for (int y = 0; y < t.height(); ++y)
        for (int x = 0; x < t.width(); ++x) {
            const std::uint8_t* p = &t.pixels()[(std::size_t(y) * t.width() + x) * 4];
            const int ux = x + static_cast<int>(at.x), uy = y + static_cast<int>(at.y);
            if (p[3] < 250 || ux >= under.width() || uy >= under.height()) continue;
            own += luma(p);
            behind += luma(&under.pixels()[(std::size_t(uy) * under.width() + ux) * 4]);
            ++n;
        }
    return {n ? own / n : 0, n ? behind / n : 0};
}

// The fallen kitchen chair is clearly brighter than the floor it lies on.
TEST(ShippedPictures, FallenChairStandsOutFromTheFloor) {
    const auto chair = texture("cottage_in_hills", "cam1/chair_moved");
    const auto floor = texture("cottage_in_hills", "cam1/bg");
    const auto [own, behind] = brightness(*chair, position("cottage_in_hills", "cam1/40_chair"), *floor);
    EXPECT_GT(own - behind, 40.0) << "chair " << own << ", floor " << behind;
}

}  // namespace
