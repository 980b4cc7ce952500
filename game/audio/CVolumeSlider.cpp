#include "game/audio/CVolumeSlider.hpp"

#include <algorithm>

#include "game/audio/CAudio.hpp"
#include "game/core/GameContext.hpp"
#include "game/core/Program.hpp"
#include "game/core/SaveStore.hpp"

namespace game {

CVolumeSlider::CVolumeSlider(std::string name) : platform::Slider(std::move(name)) {
    set_min_value(MIN_POSITION);
    set_max_value(MAX_POSITION);
}

void CVolumeSlider::_ready() {
    value_changed.connect(this, &CVolumeSlider::on_value_changed);
    _update_vol();
}

void CVolumeSlider::_update_vol() {
    set_value(GameSaver().get_value("volume", "s_" + bus_to_modify).to_real(0.0));
}

double CVolumeSlider::normalize_volume(double v) {
    double n = v * 0.8 * 0.1;
    n = n - n * 0.65;
    n = std::clamp(n, -80.0, 0.0);
    // Only the lowest position is true silence; one step above it is merely quiet.
    if (v == MIN_POSITION) n = -80.0;
    return n;
}

void CVolumeSlider::on_value_changed(double v) {
    Game().audio->set_bus_volume(bus_to_modify, normalize_volume(v));
    GameSaver().save_value("volume", "s_" + bus_to_modify, v);
}

}  // namespace game
