/*
 * Ties a slider to a label: at start the row gives the slider its bus and subscribes to its
 * changes, and each change rebuilds the label from the slider's current value.
 */
#include "game/audio/VolumeRow.hpp"

#include <cmath>

#include "game/audio/CVolumeSlider.hpp"
#include "game/core/Program.hpp"
#include "game/core/TextStore.hpp"
#include "game/ui/CLabel.hpp"
#include "platform/core/Log.hpp"

namespace game {

CLabel* VolumeRow::get_label() const { return get_node_as<CLabel>("CLabel"); }

CVolumeSlider* VolumeRow::get_slider() const { return get_node_as<CVolumeSlider>("CVolumeSlider"); }

int VolumeRow::percentage(double position) {
    // Shifts -1000..0 to 0..1000 and scales it to 0..100: -745 gives 25.5, shown as 26.
    return static_cast<int>(std::round((position + 1000.0) * 0.1));
}

void VolumeRow::_ready() {
    // Children are ready first, so the slider has already started on its own bus.
    CVolumeSlider* slider = get_slider();
    if (!slider || !get_label()) {
        platform::log::error("a volume row's layout lacks its CLabel or CVolumeSlider");
        return;
    }
    // Must come before _update_vol, which reads the position stored for this bus.
    slider->bus_to_modify = bus_to_modify;
    slider->value_changed.connect(this, &VolumeRow::_update_t);
    // Fills the label even if the move below emits no change.
    _update_t(0.0);
    slider->_update_vol();
}

void VolumeRow::_update_t(double) {
    CLabel* label = get_label();
    CVolumeSlider* slider = get_slider();
    if (!label || !slider) return;
    label->set_text(TextParser().get_text(keytext) + std::to_string(percentage(slider->value())) + "%");
}

}  // namespace game
