#include "game/ui/StaticNoise.hpp"

#include <algorithm>
#include <cstddef>

#include "platform/core/SimplexNoise.hpp"

namespace game {
namespace {
constexpr double PERIOD = 7.0;  // in cells
constexpr int OCTAVES = 2;
constexpr double PERSISTENCE = 0.5;
}  // namespace

std::vector<std::uint8_t> make_static_frame(int cw, int ch, std::uint32_t seed) {
    platform::SimplexNoise noise(seed);
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(cw) * ch);
    for (int cy = 0; cy < ch; ++cy)
        for (int cx = 0; cx < cw; ++cx) {
            const double v = noise.fractal(cx, cy, PERIOD, OCTAVES, PERSISTENCE);
            pixels[static_cast<std::size_t>(cy) * cw + cx] =
                static_cast<std::uint8_t>(std::clamp((v * 0.5 + 0.5) * 255.0, 0.0, 255.0));
        }
    return pixels;
}

}  // namespace game
