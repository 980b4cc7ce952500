/*
 * Checks the conversions between doubles and decimal text. shortest_real_text has to give plain
 * digits from which parse_real recovers the same double, while rounded_real_text gives up that
 * exactness for a chosen number of decimals. parse_real is also tested alone, on exponents and on
 * a value out of range.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <tuple>

#include "platform/core/NumberText.hpp"

using platform::parse_real;
using platform::rounded_real_text;
using platform::shortest_real_text;

TEST(NumberText, ShortestIsPlainDecimalThatReadsBackExactly) {
    struct Case {
        double value;
        const char* text;
    };
    // Whole numbers get no ".0" here, unlike in a config file. 0.30000000000000004 needs all its
    // digits, because "0.3" reads back as a neighbouring double.
    const Case cases[] = {
        {30.0, "30"},
        {120.0, "120"},
        {-80.0, "-80"},
        {50.0, "50"},
        {0.0, "0"},
        {-0.0, "-0"},
        {0.1, "0.1"},
        {673.5, "673.5"},
        {-2.5, "-2.5"},
        {1e-7, "0.0000001"},
        {1.25e-5, "0.0000125"},
        {1e20, "100000000000000000000"},
        {123456789012345680000.0, "123456789012345680000"},
        {0.30000000000000004, "0.30000000000000004"},
        {1.0 / 3.0, "0.3333333333333333"},
        {std::numeric_limits<double>::infinity(), "inf"},
        {-std::numeric_limits<double>::infinity(), "-inf"},
        {std::numeric_limits<double>::quiet_NaN(), "nan"},
    };
    for (const Case& c : cases) {
        const std::string text = shortest_real_text(c.value);
        EXPECT_EQ(text, c.text);
        // Infinities and NaN are checked as text only; NaN would also fail the equality below, as
        // it does not equal itself.
        if (!std::isfinite(c.value)) continue;
        // Starts at a value that no case uses, so a parse_real that returned true without storing
        // anything would be caught, even for zero.
        double back = 1;
        ASSERT_TRUE(parse_real(text, back)) << text;
        EXPECT_EQ(back, c.value) << text;
        EXPECT_EQ(std::signbit(back), std::signbit(c.value)) << text;
    }
}

TEST(NumberText, ShortestReadsBackAtTheEndsOfTheReals) {
    // The last literal is 2^53 + 1, which a double cannot hold; it is already rounded to
    // 9007199254740992 before the call.
    const double ends[] = {std::numeric_limits<double>::max(), std::numeric_limits<double>::lowest(),
                           std::numeric_limits<double>::min(), std::numeric_limits<double>::denorm_min(),
                           -2.4e-322, 1e300, 9007199254740993.0};
    for (double d : ends) {
        const std::string text = shortest_real_text(d);
        EXPECT_EQ(text.find_first_of("eE"), std::string::npos) << text;
        double back = 0;
        ASSERT_TRUE(parse_real(text, back)) << text;
        EXPECT_EQ(back, d) << text;
    }
}

TEST(NumberText, RoundedKeepsOnlyTheDecimalsAsked) {
    // Trailing zeros go after rounding: 29.96 with one decimal becomes 30.0 and is written "30". A
    // result of zero also loses its sign.
    const std::tuple<double, int, const char*> cases[] = {  // real, decimals, text
        {30.0, 1, "30"},
        {29.96, 1, "30"},
        {120.0, 1, "120"},
        {12.345, 1, "12.3"},
        {0.25, 1, "0.3"},     // half away from zero, as a person rounds
        {-0.25, 1, "-0.3"},
        {-0.04, 1, "0"},      // no "-0"
        {-0.0, 2, "0"},
        {673.5, 0, "674"},
        {1e-7, 3, "0"},
        {1e20, 1, "100000000000000000000"},
        {-80.0, 2, "-80"},
        {0.5, 3, "0.5"},
        {std::numeric_limits<double>::infinity(), 1, "inf"},
    };
    for (const auto& [value, decimals, text] : cases) EXPECT_EQ(rounded_real_text(value, decimals), text) << value;
}

TEST(NumberText, ParseReadsExponentsAsWrittenByEarlierBuilds) {
    double d = 0;
    ASSERT_TRUE(parse_real("-8e+01", d));
    EXPECT_EQ(d, -80.0);
    ASSERT_TRUE(parse_real("1.2e+02", d));
    EXPECT_EQ(d, 120.0);
    // Overflow is reported as a failure, not returned as infinity.
    EXPECT_FALSE(parse_real("1e999", d));
}
