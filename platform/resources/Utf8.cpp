/*
 * Turns UTF-8 into code points and back. next() is the one decoder: it judges a sequence and
 * advances at least one byte, so decode(), length() and drop_last() walk a text in the same steps
 * and come to an end on broken input too.
 */
#include "platform/resources/Utf8.hpp"

namespace platform::utf8 {
namespace {

bool is_continuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Decodes the sequence at text[i]; returns the code point and advances i past it.
char32_t next(std::string_view text, std::size_t& i) {
    const unsigned char lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x80) {
        ++i;
        return lead;
    }
    int extra;
    char32_t cp;
    char32_t min;
    // min is the smallest value that needs this length, so a longer form than necessary is caught
    // below: C0 80 gives 0, less than 0x80.
    if ((lead & 0xE0) == 0xC0) {
        extra = 1, cp = lead & 0x1F, min = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2, cp = lead & 0x0F, min = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3, cp = lead & 0x07, min = 0x10000;
    } else {
        ++i;  // stray continuation byte or an invalid lead byte
        return REPLACEMENT;
    }
    std::size_t j = i + 1;
    for (int k = 0; k < extra; ++k, ++j) {
        if (j >= text.size() || !is_continuation(static_cast<unsigned char>(text[j]))) {
            // The byte that broke the sequence is not consumed: E2 82 41 gives one U+FFFD, then
            // 'A'.
            i = j;  // truncated: the bytes read so far make one replacement
            return REPLACEMENT;
        }
        cp = (cp << 6) | (static_cast<unsigned char>(text[j]) & 0x3F);
    }
    i = j;
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return REPLACEMENT;
    return cp;
}

}  // namespace

std::u32string decode(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) out.push_back(next(text, i));
    return out;
}

// A malformed sequence comes back as EF BF BD, which differs from its bytes; a U+FFFD truly in the
// text comes back unchanged.
bool is_valid(std::string_view text) { return encode(decode(text)) == text; }

std::string encode(char32_t cp) {
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = REPLACEMENT;
    std::string out;
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        // U+20AC gives 0xE0 | 2, 0x80 | 2 and 0x80 | 0x2C, the bytes E2 82 AC.
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
    return out;
}

std::string encode(std::u32string_view cps) {
    std::string out;
    for (char32_t cp : cps) out += encode(cp);
    return out;
}

std::size_t length(std::string_view text) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < text.size(); ++n) next(text, i);
    return n;
}

std::string drop_last(std::string_view text) {
    std::size_t i = 0, last = 0;
    while (i < text.size()) {
        // Holds where the latest sequence starts, so a malformed one at the end is dropped whole;
        // empty text stays empty.
        last = i;
        next(text, i);
    }
    return std::string(text.substr(0, last));
}

}  // namespace platform::utf8
