/*
 * Checks how a 1920x1080 screen is fitted into windows of other shapes, and how window points are
 * mapped back to screen pixels through the same fitted result.
 */
#include <gtest/gtest.h>

#include "platform/render/Letterbox.hpp"

using platform::Letterbox;
using platform::Rect2;
using platform::Vector2;

TEST(Letterbox, FitsTheScreenWithBarsOnTheLongSides) {
    struct Case {
        Vector2 window;
        Rect2 picture;
    };
    const Case cases[] = {
        {{1280, 720}, Rect2(0, 0, 1280, 720)},       // same shape: no bars
        {{1000, 1000}, Rect2(0, 218, 1000, 563)},    // square: bars above and below
        {{2560, 1080}, Rect2(320, 0, 1920, 1080)},   // ultra-wide: bars left and right
    };
    // The expected rectangles hold whole pixels: at 1000 wide the exact height is 562.5, stored as
    // 563 with the top at 218.
    for (const Case& c : cases) {
        const Letterbox lb = Letterbox::fit({1920, 1080}, c.window);
        EXPECT_EQ(lb.picture, c.picture) << c.window.x << "x" << c.window.y;
    }
}

TEST(Letterbox, MapsWindowPointsBackToScreenPixels) {
    // The scale is 1 and the left bar 320 wide, so x 1280 becomes 960 and x 100 becomes -220, not
    // clamped to 0.
    const Letterbox lb = Letterbox::fit({1920, 1080}, {2560, 1080});
    const Vector2 centre = lb.to_screen({1280, 540});
    EXPECT_DOUBLE_EQ(centre.x, 960);
    EXPECT_DOUBLE_EQ(centre.y, 540);
    EXPECT_LT(lb.to_screen({100, 540}).x, 0);  // on the left bar: off the screen

    const Letterbox small = Letterbox::fit({1920, 1080}, {1280, 720});
    const Vector2 corner = small.to_screen({1280, 720});
    EXPECT_NEAR(corner.x, 1920, 1e-9);
    EXPECT_NEAR(corner.y, 1080, 1e-9);
}
