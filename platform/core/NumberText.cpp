#include "platform/core/NumberText.hpp"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace platform {

std::string shortest_real_text(double d) {
    char buf[40];
    for (int precision = 1; precision <= 17; ++precision) {
        std::snprintf(buf, sizeof buf, "%.*g", precision, d);
        if (std::strtod(buf, nullptr) == d) break;
    }
    return buf;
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
