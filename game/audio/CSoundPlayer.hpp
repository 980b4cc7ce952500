#pragma once
// CSoundPlayer: plays the interface sounds and the menu music. Each call makes
// a fresh player node in the current screen, which frees itself when its sound
// ends, so a screen switch stops every sound the screen started.

#include <map>
#include <memory>
#include <string>

#include "platform/resources/Sound.hpp"

namespace platform {
class AudioStreamPlayer;
}

namespace game {

class CSoundPlayer {
public:
    /// Loads the sound file at path (below the data root) under name.
    void load_sound(const std::string& path, const std::string& name);
    /// Plays the sound once on "SFX"; the node, or nullptr for an unknown name.
    platform::AudioStreamPlayer* play(const std::string& name);
    /// Plays the sound looping on "Music"; the node, or nullptr for an unknown name.
    platform::AudioStreamPlayer* play_music(const std::string& name);

    std::map<std::string, std::shared_ptr<platform::Sound>> sounds;

private:
    platform::AudioStreamPlayer* start(const std::string& name, bool loop, const char* bus);
};

}  // namespace game
