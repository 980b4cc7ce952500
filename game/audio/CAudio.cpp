/*
 * Keeps the audio server's bus volumes and the saved "volume" section in step, and silences bus 0
 * while the window lacks focus. Player changes go through set_bus_volume, which sets and saves;
 * the focus handlers touch only the server.
 */
#include "game/audio/CAudio.hpp"

#include "game/core/GameContext.hpp"
#include "game/core/Program.hpp"
#include "game/core/SaveStore.hpp"
#include "game/core/SavedValues.hpp"

namespace game {

void CAudio::setup() {
    Game().window_focus_in.connect(this, &CAudio::unmute_sounds);
    Game().window_focus_out.connect(this, &CAudio::mute_sounds);
    apply_stored_volumes();
}

void CAudio::apply_stored_volumes() {
    auto& server = program().audio();
    for (int i = 0; i < server.bus_count(); ++i) {
        const std::string name = server.get_bus_name(i);
        const platform::Variant stored = GameSaver().get_value("volume", name);
        double vol = FULL_DB;
        if (stored.is_null())
            set_bus_volume(name, FULL_DB);
        else if (saved::is_number_in(stored, SILENT_DB, FULL_DB))
            vol = stored.to_real();
        else
            saved::warn_unusable("volume/" + name, stored, "a volume from -80 to 0 dB");
        // Setting also saves, so an unusable value is replaced in the store: a stored 5 is warned
        // about and becomes 0.
        set_bus_volume(name, vol);
    }
}

int CAudio::get_bus_index(const std::string& name) const { return program().audio().get_bus_index(name); }

std::string CAudio::get_bus_name(int index) const { return program().audio().get_bus_name(index); }

void CAudio::set_bus_volume(const std::string& name, double vol) {
    program().audio().set_bus_volume_db(get_bus_index(name), vol);
    GameSaver().save_value("volume", name, vol);
}

// Bypasses set_bus_volume, which would save -80 dB over the volume that unmute_sounds has to bring
// back.
void CAudio::mute_sounds() { program().audio().set_bus_volume_db(0, SILENT_DB); }

// The player's own master volume comes back, not 0 dB: a focus event arrives at
// the first frame and after every alt-tab.
void CAudio::unmute_sounds() {
    const double stored = GameSaver().get_value("volume", get_bus_name(0)).to_real(0.0);
    program().audio().set_bus_volume_db(0, stored);
}

}  // namespace game
