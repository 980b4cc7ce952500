#pragma once
// The pixels of one frame of the static: one grey noise sample a grain, the
// same for the same size and seed on every run. CStatic draws them; the build
// bakes the first frame of the full-HD screen with this very code
// (tools/bake_static_frame.cpp), so the first picture need not wait for it.

#include <cstdint>
#include <vector>

#include "platform/core/SimplexNoise.hpp"

namespace game {

/// A cw x ch frame of luminance bytes, top row first.
std::vector<std::uint8_t> make_static_frame(int cw, int ch, std::uint32_t seed);
/// Rows first_row .. first_row + rows - 1 of a frame cw wide, made with the noise of its seed
/// (SimplexNoise(seed)), into out (cw bytes a row, first_row's first).
void make_static_rows(const platform::SimplexNoise& noise, int cw, int first_row, int rows, std::uint8_t* out);

}  // namespace game
