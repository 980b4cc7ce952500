#pragma once
// CGameTimer: the clock of a shift, counting clock minutes and seconds from
// 0:00 at a chosen speed. At most one clock second is counted per frame: a
// long frame loses clock time rather than catching up.

#include <string>

#include "platform/scene/Node.hpp"

namespace game {

class CGameTimer : public platform::Node {
public:
    explicit CGameTimer(std::string name = "CGameTimer") : platform::Node(std::move(name)) {}
    const char* class_name() const override { return "CGameTimer"; }

    /// One clock second lasts 1/spd real seconds from now on.
    void set_speed(double spd) { _speed = 1.0 / spd; }
    void start() { _active = true; }
    void stop() { _active = false; }
    int get_minutes() const { return _min; }
    /// Seconds within the current minute, 0..59.
    int get_seconds() const { return _csec * 10 + _sec; }
    /// "M:SS", minutes without leading zeros; the HUD asks every frame, so it is made again only
    /// once the clock has moved.
    const std::string& get_time_string() const;

    void _process(double delta) override;

    double _speed = 1.0;
    double _delta_time = 0.0;
    int _sec = 0;
    int _csec = 0;
    int _min = 0;
    bool _active = false;

private:
    void count_second();

    mutable std::string time_string_ = "0:00";
    mutable int time_string_of_[3] = {0, 0, 0};  ///< _min, _csec and _sec it was made from
};

}  // namespace game
