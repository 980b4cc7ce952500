#pragma once
// SimplexNoise: two-dimensional simplex noise with a seed (values in -1..1),
// summed over octaves, for noise textures such as television static.

#include <array>
#include <cstdint>

namespace platform {

class SimplexNoise {
public:
    explicit SimplexNoise(std::uint32_t seed);
    /// One octave at (x, y), -1..1.
    double noise(double x, double y) const;
    /// `octaves` octaves, each of twice the frequency and `persistence` times the weight of
    /// the one before, at a base period of `period` units; normalised to -1..1.
    double fractal(double x, double y, double period, int octaves, double persistence) const;

private:
    std::array<std::uint8_t, 512> perm_;
};

}  // namespace platform
