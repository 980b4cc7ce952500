#pragma once
// Eases that move a share of the way each frame (the share ten times the frame's
// length) pass their target once a frame is longer than a tenth of a second, and
// swing ever wider past it below five frames a second. They are advanced in steps of
// at most one 60 Hz frame instead, so a slow or stalled frame eases as 60 Hz would.

#include <algorithm>
#include <cmath>

namespace game {

constexpr double LONGEST_EASE_STEP = 1.0 / 60.0;

template <class Step>
void ease_in_steps(double delta, Step&& step) {
    const int steps = std::max(1, int(std::ceil(delta / LONGEST_EASE_STEP)));
    for (int i = 0; i < steps; ++i) step(delta / steps);
}

}  // namespace game
