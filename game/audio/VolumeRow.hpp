#pragma once
// VolumeRow: a volume slider with a label that shows the row's title followed
// by the volume in percent ("Music: 50%"). The holding layout sets the title's
// text key and the bus; the row hands the bus to its slider when it starts.

#include <string>

#include "platform/scene/Control.hpp"

namespace game {

class CLabel;
class CVolumeSlider;

class VolumeRow : public platform::Control {
public:
    explicit VolumeRow(std::string name = "VolumeRow") : platform::Control(std::move(name)) {}
    const char* class_name() const override { return "VolumeRow"; }

    /// Label text = the title followed by the slider's percentage and "%"; the argument is unused.
    void _update_t(double v);
    /// Percent shown for a slider position: 0 at -1000, 50 at -500, 100 at 0 (halves away from zero).
    static int percentage(double position);

    /// The row's title label (child `CLabel`), or nullptr.
    CLabel* get_label() const;
    /// The row's slider (child `CVolumeSlider`), or nullptr.
    CVolumeSlider* get_slider() const;

    std::string keytext;
    std::string bus_to_modify = "Master";

protected:
    void _ready() override;
};

}  // namespace game
