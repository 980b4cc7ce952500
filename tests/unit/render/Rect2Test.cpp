/*
 * Pins down the edge rules of rectangles: which border points count as inside, and when two
 * rectangles share an area.
 */
#include <gtest/gtest.h>

#include "platform/core/Rect2.hpp"

using platform::Rect2;
using platform::Vector2;

TEST(Rect2, HasPointCountsLeftTopEdgesOnly) {
    const Rect2 r(10, 20, 100, 50);
    struct Case {
        Vector2 p;
        bool inside;
    };
    // The right edge is 10 + 100 = 110 and the bottom 20 + 50 = 70; points exactly there are
    // outside, so neighbouring rectangles never both claim a point.
    const Case cases[] = {
        {{10, 20}, true},   {{109.9, 69.9}, true}, {{110, 30}, false},
        {{50, 70}, false},  {{9.99, 30}, false},   {{50, 19.99}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(r.has_point(c.p), c.inside) << c.p.x << "," << c.p.y;
    EXPECT_FALSE(Rect2(0, 0, 0, 10).has_point({0, 5}));
}

TEST(Rect2, IntersectionKeepsTheCommonPart) {
    const Rect2 a(0, 0, 100, 100);
    // Both end at x 100 and y 100 at most, which leaves 100 - 50 = 50 by 100 - 60 = 40.
    EXPECT_EQ(a.intersection(Rect2(50, 60, 100, 100)), Rect2(50, 60, 50, 40));
    EXPECT_EQ(a.intersection(Rect2(10, 10, 20, 20)), Rect2(10, 10, 20, 20));
    EXPECT_EQ(Rect2(10, 10, 20, 20).intersection(a), Rect2(10, 10, 20, 20));
    EXPECT_TRUE(a.intersects(Rect2(99, 99, 5, 5)));
}

TEST(Rect2, TouchingOrApartHaveNoCommonArea) {
    const Rect2 a(0, 0, 100, 100);
    for (const Rect2& b : {Rect2(100, 0, 10, 10), Rect2(0, 100, 10, 10), Rect2(300, 300, 5, 5),
                           Rect2(-50, -50, 10, 10)}) {
        EXPECT_FALSE(a.intersection(b).has_area());
        EXPECT_FALSE(a.intersects(b));
    }
}
