/*
 * Checks conversion between UTF-8 bytes and code points in both directions, including what
 * malformed input turns into and that trimming removes a whole character.
 */
#include <gtest/gtest.h>

#include "platform/resources/Utf8.hpp"

namespace utf8 = platform::utf8;

TEST(Utf8, DecodesEveryLength) {
    EXPECT_EQ(utf8::decode("Ab"), U"Ab");
    EXPECT_EQ(utf8::decode("Привет, Ёж"), U"Привет, Ёж");
    EXPECT_EQ(utf8::decode("\xE2\x80\x94"), U"\u2014");          // em dash, 3 bytes
    EXPECT_EQ(utf8::decode("\xF0\x9F\x93\xB7"), U"\U0001F4F7");  // camera, 4 bytes
    // Counts code points, not bytes: six two-byte letters, a space and a digit are 14 bytes but 8
    // characters.
    EXPECT_EQ(utf8::length("Камера 3"), 8u);
}

TEST(Utf8, MalformedBytesBecomeOneReplacementEach) {
    const char32_t R = utf8::REPLACEMENT;
    struct Case {
        const char* what;
        std::string in;
        std::u32string out;
    };
    // A bad sequence gives one replacement for all its bytes, such as two for the overlong slash,
    // while a valid byte after it is kept. "\xFF" stands apart from "b" because a hex escape would
    // take the b as another digit.
    const Case cases[] = {
        {"stray continuation", "a\x80z", {U'a', R, U'z'}},
        {"truncated at end", "a\xD0", {U'a', R}},
        {"truncated before ascii", "\xE2\x80z", {R, U'z'}},
        {"overlong slash", "\xC0\xAF", {R}},
        {"surrogate", "\xED\xA0\x80", {R}},
        {"above U+10FFFF", "\xF4\x90\x80\x80", {R}},
        {"invalid lead", "\xFF" "b", {R, U'b'}},
    };
    for (const Case& c : cases) EXPECT_EQ(utf8::decode(c.in), c.out) << c.what;
}

TEST(Utf8, EncodesBackAndDropsWholeCodePoints) {
    const std::string text = "Ж\xE2\x80\x94\xF0\x9F\x93\xB7!";
    EXPECT_EQ(utf8::encode(utf8::decode(text)), text);
    EXPECT_EQ(utf8::drop_last("Ёж"), "Ё");
    EXPECT_EQ(utf8::drop_last("a\xF0\x9F\x93\xB7"), "a");
    EXPECT_EQ(utf8::drop_last(""), "");
    // A lone surrogate has no UTF-8 form, so U+FFFD is written instead.
    EXPECT_EQ(utf8::encode(char32_t(0xD800)), "\xEF\xBF\xBD");
}
