/*
 * Turns fractal simplex noise into grey bytes, one for each cell.
 */
#include "game/ui/StaticNoise.hpp"

#include <algorithm>
#include <cstddef>


namespace game {
namespace {
constexpr double PERIOD = 7.0;  // in cells
constexpr int OCTAVES = 2;
constexpr double PERSISTENCE = 0.5;
}  // namespace

std::vector<std::uint8_t> make_static_frame(int cw, int ch, std::uint32_t seed) {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(cw) * ch);
    make_static_rows(platform::SimplexNoise(seed), cw, 0, ch, pixels.data());
    return pixels;
}

// A sample depends only on the noise and its cell, so bands of rows made separately join into the
// same frame.
void make_static_rows(const platform::SimplexNoise& noise, int cw, int first_row, int rows, std::uint8_t* out) {
    for (int cy = first_row; cy < first_row + rows; ++cy)
        for (int cx = 0; cx < cw; ++cx) {
            // -1 maps to 0, 0 to 127 (127.5 cut down) and 1 to 255; the clamp keeps values beyond
            // that from overflowing the byte.
            const double v = noise.fractal(cx, cy, PERIOD, OCTAVES, PERSISTENCE);
            *out++ = static_cast<std::uint8_t>(std::clamp((v * 0.5 + 0.5) * 255.0, 0.0, 255.0));
        }
}

}  // namespace game
