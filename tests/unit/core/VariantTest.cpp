// The lenient readers of values on what outside files may hold.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/core/Variant.hpp"

using platform::Variant;

TEST(Variant, ToIntCutsRealsAndGivesTheNearestIntegerBeyondThem) {
    constexpr std::int64_t MAX = std::numeric_limits<std::int64_t>::max();
    constexpr std::int64_t MIN = std::numeric_limits<std::int64_t>::min();
    struct Case {
        double real;
        std::int64_t expected;
    };
    const Case cases[] = {
        {2.9, 2},
        {-2.9, -2},
        {-0.0, 0},
        {1e300, MAX},
        {INFINITY, MAX},
        {9223372036854775808.0, MAX},  // 2^63, one past the largest
        {-1e300, MIN},
        {-INFINITY, MIN},
        {-9223372036854775808.0, MIN},  // -2^63 itself
        {NAN, 7},                       // none: the default
    };
    for (const Case& c : cases) EXPECT_EQ(Variant(c.real).to_int(7), c.expected) << c.real;
}
