/*
 * Follows the screen's camera switches, turning its volume up for its own camera and down to
 * silence for others.
 */
#include "game/audio/CSound.hpp"

#include "game/anomaly/CAnomalySystem.hpp"
#include "game/content/LocationLoader.hpp"
#include "game/core/GameContext.hpp"
#include "game/core/Program.hpp"
#include "game/shift/TheGame.hpp"
#include "platform/audio/Decibels.hpp"

namespace game {

CSound::CSound() : platform::AudioStreamPlayer("CSound") {
    // The connection is made only here, so the game screen must be registered before the sound is
    // created.
    if (TheGame* screen = Game().anomaly_system->game()) screen->camera_switched.connect(this, &CSound::on_camera_switched);
    add_to_group("_sound");
    set_volume_db(platform::kSilenceDb);
}

void CSound::load_sound(const std::string& key) {
    sound_key = key;
    set_stream(Game().location_loader->get_sound(key));
}

std::string CSound::caption_key(const std::string& map, const std::string& key) { return "caption_" + map + "_" + key; }

void CSound::set_loop(bool b) {
    // Has no effect before a stream is set, so load_sound comes first.
    if (stream()) stream()->set_loop(b);
}

void CSound::on_camera_switched(int cam) {
    // Restarts an ended sound even when another camera is shown.
    if (!is_playing()) play();
    set_volume_db(cam == camera_id ? volume : platform::kSilenceDb);
}

}  // namespace game
