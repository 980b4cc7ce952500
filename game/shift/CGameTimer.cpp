/*
 * Adds up frame time and, once it exceeds the length of one clock second, advances three digit
 * counters from which the text is built on demand.
 */
#include "game/shift/CGameTimer.hpp"

#include <algorithm>

namespace game {

const std::string& CGameTimer::get_time_string() const {
    const int now[3] = {_min, _csec, _sec};
    if (!std::equal(now, now + 3, time_string_of_)) {
        std::copy(now, now + 3, time_string_of_);
        time_string_ = std::to_string(_min) + ":" + std::to_string(_csec) + std::to_string(_sec);
    }
    return time_string_;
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
    // Has to follow the carry out of _sec: at 0:59 _sec reaches 10, which lifts _csec to 6, which
    // turns the clock to 1:00 within one call.
    if (_csec > 5) {
        _min += 1;
        _csec = 0;
    }
}

}  // namespace game
