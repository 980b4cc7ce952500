#pragma once
// NumberText: reals to text and back, the same on every platform (some
// standard libraries of the web toolchain lack the floating-point to_chars).
// Reals are written the way a person writes them: plain decimals, never an
// exponent, so a report reads "30 s" and the save "-80.0", not "3e+01".
//
//   shortest_real_text(120.0)        // "120"
//   shortest_real_text(1e-7)         // "0.0000001"
//   rounded_real_text(12.345, 1)     // "12.3"
//   rounded_real_text(29.96, 1)      // "30"

#include <string>

namespace platform {

/// The fewest digits, in plain decimal, that read back as exactly d ("30", "0.1", "-80",
/// "100000000000000000000"); a negative zero keeps its sign ("-0"). "inf", "-inf", "nan"
/// for the reals that are no number.
std::string shortest_real_text(double d);
/// d rounded half away from zero to at most `decimals` places (0 to 15), in plain decimal
/// without trailing zeros, and without a sign on a zero ("12.3", "30", "0" for -0.04 at one).
std::string rounded_real_text(double d, int decimals);
/// Parses the whole of text as a real in "C" notation, exponents included ("-8e+01");
/// false if any of it is not a number or the number is beyond the largest real (one below
/// the smallest reads as the nearest real).
bool parse_real(const std::string& text, double& out);

}  // namespace platform
