#pragma once
// Decibels: how the mixer turns volumes in dB into amplitude factors.

#include <cmath>

namespace platform {

/// Volumes at or below this many dB are silence; the mixer also reports silence as this value.
inline constexpr double kSilenceDb = -80.0;

/// Amplitude factor of a volume in dB: 1 at 0 dB, 0 at kSilenceDb or below (and for NaN).
inline double db_to_linear(double db) {
    return db > kSilenceDb ? std::pow(10.0, db / 20.0) : 0.0;
}

}  // namespace platform
