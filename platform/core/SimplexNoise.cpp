/*
 * Computes repeatable 2D noise from a seeded table. The constructor shuffles 0 to 255 into perm_;
 * noise uses that table to pick a gradient for each of three triangle corners and sums what corner
 * returns for them, and fractal blends several calls of noise.
 */
#include "platform/core/SimplexNoise.hpp"

#include <cmath>
#include <numeric>

#include "platform/core/Rng.hpp"

namespace platform {
namespace {
constexpr double F2 = 0.36602540378443864676;  // (sqrt(3) - 1) / 2
constexpr double G2 = 0.21132486540518711775;  // (3 - sqrt(3)) / 6
constexpr int GRAD[8][2] = {{1, 1}, {-1, 1}, {1, -1}, {-1, -1}, {1, 0}, {-1, 0}, {0, 1}, {0, -1}};

double corner(int gi, double x, double y) {
    double t = 0.5 - x * x - y * y;
    if (t < 0) return 0.0;
    t *= t;
    return t * t * (GRAD[gi][0] * x + GRAD[gi][1] * y);
}
}  // namespace

SimplexNoise::SimplexNoise(std::uint32_t seed) {
    std::array<std::uint8_t, 256> p;
    std::iota(p.begin(), p.end(), 0);
    Rng rng(seed);
    for (int i = 255; i > 0; --i) std::swap(p[i], p[static_cast<std::size_t>(rng.randi_range(0, i))]);
    // The table is stored twice so that nested look-ups need no wrapping: the largest index in
    // noise is 255 + 1 + 255 = 511.
    for (int i = 0; i < 512; ++i) perm_[i] = p[i & 255];
}

double SimplexNoise::noise(double xin, double yin) const {
    const double s = (xin + yin) * F2;
    const int i = static_cast<int>(std::floor(xin + s));
    const int j = static_cast<int>(std::floor(yin + s));
    const double t = (i + j) * G2;
    const double x0 = xin - (i - t), y0 = yin - (j - t);
    // Picks the middle corner of the triangle holding the point: a step along x when x0 > y0,
    // otherwise along y, ties included.
    const int i1 = x0 > y0 ? 1 : 0, j1 = x0 > y0 ? 0 : 1;
    const double x1 = x0 - i1 + G2, y1 = y0 - j1 + G2;
    const double x2 = x0 - 1.0 + 2.0 * G2, y2 = y0 - 1.0 + 2.0 * G2;
    const int ii = i & 255, jj = j & 255;
    const int g0 = perm_[ii + perm_[jj]] & 7;
    const int g1 = perm_[ii + i1 + perm_[jj + j1]] & 7;
    const int g2 = perm_[ii + 1 + perm_[jj + 1]] & 7;
    // 70 scales the sum to about -1..1.
    return 70.0 * (corner(g0, x0, y0) + corner(g1, x1, y1) + corner(g2, x2, y2));
}

double SimplexNoise::fractal(double x, double y, double period, int octaves, double persistence) const {
    double sum = 0.0, weight = 1.0, total = 0.0, freq = 1.0 / period;
    for (int o = 0; o < octaves; ++o) {
        sum += weight * noise(x * freq, y * freq);
        total += weight;
        weight *= persistence;
        freq *= 2.0;
    }
    // Dividing by the summed weights keeps the range of a single octave: three octaves at
    // persistence 0.5 divide by 1.75. With no octaves the result is 0.
    return total > 0 ? sum / total : 0.0;
}

}  // namespace platform
