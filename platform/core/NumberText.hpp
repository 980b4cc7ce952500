#pragma once
// NumberText: reals to text and back, the same on every platform (some
// standard libraries of the web toolchain lack the floating-point to_chars).

#include <string>

namespace platform {

/// The shortest text that reads back as exactly d ("0.1", "1e+300"); no "inf"/"nan" handling.
std::string shortest_real_text(double d);
/// Parses the whole of text as a real in "C" notation; false if any of it is not a number or
/// the number is beyond the largest real (one below the smallest reads as the nearest real).
bool parse_real(const std::string& text, double& out);

}  // namespace platform
