#include "game/shift/CGameTimer.hpp"

namespace game {

std::string CGameTimer::get_time_string() const {
    return std::to_string(_min) + ":" + std::to_string(_csec) + std::to_string(_sec);
}

void CGameTimer::_process(double delta) {
    if (!_active) return;
    _delta_time += delta;
    if (_delta_time > _speed) {
        count_second();
        // The overshoot is dropped, not carried into the next clock second.
        _delta_time = 0.0;
    }
}

void CGameTimer::count_second() {
    _sec += 1;
    if (_sec > 9) {
        _csec += 1;
        _sec = 0;
    }
    if (_csec > 5) {
        _min += 1;
        _csec = 0;
    }
}

}  // namespace game
