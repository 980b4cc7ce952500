/*
 * Closes part of the remaining gap to the target on each frame; the moving and modulating flags
 * stay set on arrival, until stop().
 */
#include "game/ui/CAnimator.hpp"

namespace game {

void CAnimator::animate() {
    if (move_child) moving = true;
    if (modulate_child) modulating = true;
}

void CAnimator::stop() {
    moving = false;
    modulating = false;
}

void CAnimator::_process(double delta) {
    // Fraction of the gap closed this frame: speed 0.1 and a delta of 0.0125 give 0.1, a tenth.
    const double w = interpolate_speed * 80.0 * delta;
    if (moving) {
        const platform::Vector2 target = move_from_start_position ? start_position + move_position : move_position;
        position = position + (target - position) * w;
    }
    if (modulating) {
        modulate.r += (modulate_color.r - modulate.r) * w;
        modulate.g += (modulate_color.g - modulate.g) * w;
        modulate.b += (modulate_color.b - modulate.b) * w;
        modulate.a += (modulate_color.a - modulate.a) * w;
    }
}

}  // namespace game
