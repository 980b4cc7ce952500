#pragma once
// Ease: small steps of eased movements and fades.

#include <cmath>

namespace platform {

/// from moved toward to by at most step, without overshooting.
inline double move_toward(double from, double to, double step) {
    if (std::abs(to - from) <= step) return to;
    return from + (to > from ? step : -step);
}

}  // namespace platform
