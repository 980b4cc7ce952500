#pragma once
// Blanks: the spaces, tabs and carriage returns around a word of a text file, which the
// readers of the game's line-based files pass over.

#include <string>

namespace platform {

/// s without the spaces, tabs and carriage returns at either end.
inline std::string trim_blanks(const std::string& s) {
    const auto b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return "";
    return s.substr(b, s.find_last_not_of(" \t\r") - b + 1);
}

}  // namespace platform
