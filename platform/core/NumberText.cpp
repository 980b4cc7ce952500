#include "platform/core/NumberText.hpp"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace platform {
namespace {

// "-1.25e+02" laid out as "-125": the mantissa's digits moved by the exponent.
std::string plain_from_exponent_form(const std::string& e_form) {
    const bool negative = e_form.front() == '-';
    const std::size_t e = e_form.find('e');
    std::string digits;
    for (std::size_t i = negative ? 1 : 0; i < e; ++i)
        if (e_form[i] != '.') digits += e_form[i];
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    const int exponent = std::atoi(e_form.c_str() + e + 1);  // of the first digit

    std::string whole, fraction;
    if (exponent < 0) {
        whole = "0";
        fraction = std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    } else {
        const auto whole_digits = static_cast<std::size_t>(exponent) + 1;
        if (digits.size() <= whole_digits) {
            whole = digits + std::string(whole_digits - digits.size(), '0');
        } else {
            whole = digits.substr(0, whole_digits);
            fraction = digits.substr(whole_digits);
        }
    }
    return (negative ? "-" : "") + whole + (fraction.empty() ? "" : "." + fraction);
}

std::string printed(const char* format, int precision, double d) {
    const int size = std::snprintf(nullptr, 0, format, precision, d);
    std::string out(static_cast<std::size_t>(size), '\0');
    std::snprintf(out.data(), out.size() + 1, format, precision, d);
    return out;
}

}  // namespace

std::string shortest_real_text(double d) {
    if (std::isnan(d)) return "nan";
    if (std::isinf(d)) return d < 0 ? "-inf" : "inf";
    std::string e_form;
    for (int digits = 1; digits <= 17; ++digits) {
        e_form = printed("%.*e", digits - 1, d);
        if (std::strtod(e_form.c_str(), nullptr) == d) break;
    }
    return plain_from_exponent_form(e_form);
}

std::string rounded_real_text(double d, int decimals) {
    if (!std::isfinite(d)) return shortest_real_text(d);
    const double scaled = std::round(d * std::pow(10.0, decimals));
    std::string text;
    if (std::abs(scaled) < 0x1p53) {
        // Whole at this scale: the digits are those of one integer, the point set in by hand.
        const long long n = std::llround(scaled);
        std::string digits = std::to_string(n < 0 ? -n : n);
        const auto places = static_cast<std::size_t>(decimals);
        if (digits.size() <= places) digits.insert(0, places + 1 - digits.size(), '0');
        text = (n < 0 ? "-" : "") + digits.substr(0, digits.size() - places);
        if (places > 0) text += "." + digits.substr(digits.size() - places);
    } else {
        // So large that it holds no digit below the places asked for.
        text = printed("%.*f", decimals, d);
    }
    if (text.find('.') != std::string::npos) {
        while (text.back() == '0') text.pop_back();
        if (text.back() == '.') text.pop_back();
    }
    return text;
}

bool parse_real(const std::string& text, double& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    errno = 0;
    const double v = std::strtod(text.c_str(), &end);
    // Below the smallest normal real strtod gives the nearest subnormal (or zero) and says
    // ERANGE: that is the real the text names, and shortest_real_text writes such reals.
    // Above the largest it gives infinity: refused.
    if (end != text.c_str() + text.size() || (errno == ERANGE && std::isinf(v))) return false;
    out = v;
    return true;
}

}  // namespace platform
