/*
 * Holds sounds by name and plays each through a new node added to the current screen; effects and
 * music share start() and differ in loop flag and bus.
 */
#include "game/audio/CSoundPlayer.hpp"

#include "game/core/GameContext.hpp"
#include "game/core/Program.hpp"
#include "platform/core/Log.hpp"
#include "platform/nodes/AudioStreamPlayer.hpp"
#include "platform/resources/ResourceCache.hpp"

namespace game {

void CSoundPlayer::load_sound(const std::string& path, const std::string& name) {
    auto sound = program().resources().get<platform::Sound>(path);
    program().sounds().add(sound);
    // Loading under a name already in use replaces its sound.
    sounds[name] = std::move(sound);
}

platform::AudioStreamPlayer* CSoundPlayer::play(const std::string& name) { return start(name, false, "SFX"); }

platform::AudioStreamPlayer* CSoundPlayer::play_music(const std::string& name) {
    return start(name, true, "Music");
}

platform::AudioStreamPlayer* CSoundPlayer::start(const std::string& name, bool loop, const char* bus) {
    auto it = sounds.find(name);
    platform::Node* screen = Game().current_scene();
    if (it == sounds.end() || !screen) {
        // Only an unknown name is logged; having no current screen gives nullptr silently.
        if (it == sounds.end()) platform::log::error("interface sound not catalogued: " + name);
        return nullptr;
    }
    auto node = std::make_unique<platform::AudioStreamPlayer>("snd_" + name);
    auto* player = screen->add(std::move(node));
    player->set_stream(it->second);
    // The flag sits on the shared sound, not the player, so it is set anew at each start.
    it->second->set_loop(loop);
    player->add_to_group("_snd_" + name);
    // Tied to the player's own lifetime, as the lambda holds a bare pointer to it.
    player->finished.connect(player->lifetime(), [player] { player->queue_free(); });
    player->play();
    player->set_bus(bus);
    return player;
}

}  // namespace game
