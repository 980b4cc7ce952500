#pragma once
// CVolumeSlider: a slider bound to one audio bus. Positions run from -1000
// (silence) to 0 (full volume); every change applies the bus volume and keeps
// both the volume and the position in the save store ("volume"/bus and
// "volume"/"s_" + bus).

#include <string>

#include "platform/nodes/Slider.hpp"

namespace game {

class CVolumeSlider : public platform::Slider {
public:
    static constexpr double MIN_POSITION = -1000.0;
    static constexpr double MAX_POSITION = 0.0;

    /// A slider over -1000..0 on the master bus.
    explicit CVolumeSlider(std::string name = "CVolumeSlider");
    const char* class_name() const override { return "CVolumeSlider"; }

    /// Moves the slider to the stored position of its bus (0 when none is stored, or when
    /// the stored one is outside -1000..0: that one is replaced, with a warning).
    void _update_vol();
    /// Decibels for a slider position: 0.028 dB per unit, and -80 dB at the very bottom.
    static double normalize_volume(double v);

    std::string bus_to_modify = "Master";

protected:
    void _ready() override;

private:
    void on_value_changed(double value);
};

}  // namespace game
