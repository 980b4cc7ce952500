#include "game/audio/CVolumeSlider.hpp"

#include <algorithm>

#include "game/audio/CAudio.hpp"
#include "game/core/GameContext.hpp"
#include "game/core/Program.hpp"
#include "game/core/SaveStore.hpp"
#include "game/core/SavedValues.hpp"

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
    const std::string key = "s_" + bus_to_modify;
    const platform::Variant stored = GameSaver().get_value("volume", key);
    if (!stored.is_null() && !saved::is_number_in(stored, MIN_POSITION, MAX_POSITION)) {
        saved::warn_unusable("volume/" + key, stored, "a slider position from -1000 to 0");
        // Mended in the file too, so the next opening of the menu finds it sound.
        GameSaver().save_value("volume", key, MAX_POSITION);
    }
    set_value(GameSaver().get_value("volume", key).to_real(MAX_POSITION));
}

double CVolumeSlider::normalize_volume(double v) {
    double n = v * 0.8 * 0.1;
    n = n - n * 0.65;
    n = std::clamp(n, CAudio::SILENT_DB, CAudio::FULL_DB);
    // Only the lowest position is true silence; one step above it is merely quiet.
    if (v == MIN_POSITION) n = CAudio::SILENT_DB;
    return n;
}

void CVolumeSlider::on_value_changed(double v) {
    Game().audio->set_bus_volume(bus_to_modify, normalize_volume(v));
    GameSaver().save_value("volume", "s_" + bus_to_modify, v);
}

}  // namespace game
