#pragma once
// AsciiCase: lower and upper case of ASCII letters (key names, locale codes);
// other bytes, UTF-8 included, stay as they are.

#include <string>

namespace platform {

inline std::string ascii_lower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

inline std::string ascii_upper(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

}  // namespace platform
