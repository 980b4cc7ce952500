#pragma once
// Utf8: decoding and encoding of the UTF-8 text that labels, fonts and text
// fields handle. Broken input never stops decoding: each malformed sequence
// (a stray continuation byte, a truncated or overlong sequence, a surrogate or
// a value above U+10FFFF) becomes one U+FFFD and decoding resumes after it.

#include <string>
#include <string_view>

namespace platform::utf8 {

constexpr char32_t REPLACEMENT = 0xFFFD;

/// The code points of the text.
std::u32string decode(std::string_view text);
/// The UTF-8 bytes of one code point (U+FFFD for a value that is not one).
std::string encode(char32_t cp);
/// The UTF-8 bytes of the code points.
std::string encode(std::u32string_view cps);
/// Whether the text is well-formed UTF-8 throughout.
bool is_valid(std::string_view text);
/// Number of code points, counted as decode() would.
std::size_t length(std::string_view text);
/// The text without its last code point (a text field's backspace).
std::string drop_last(std::string_view text);

}  // namespace platform::utf8
