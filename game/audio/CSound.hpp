#pragma once
// CSound: a sound bound to one camera of the map. Every camera-bound sound
// plays all the time once started; it is heard only while its camera is the
// one shown (-80 dB otherwise). A camera switch starts it again if it ended.

#include <string>

#include "platform/nodes/AudioStreamPlayer.hpp"

namespace game {

class CSound : public platform::AudioStreamPlayer {
public:
    /// Connects to the registered game screen's camera switch, tags itself "_sound", -80 dB.
    CSound();
    const char* class_name() const override { return "CSound"; }

    /// Takes the map's loaded sound of that key.
    void load_sound(const std::string& key);
    /// The text key of the caption of a map's sound: "caption_<map>_<sound key>".
    static std::string caption_key(const std::string& map, const std::string& sound_key);
    /// Sets the loop flag of its sound (shared by every player of the sound).
    void set_loop(bool b);

    int camera_id = -1;
    double volume = 0.0;
    /// The key of the sound loaded, empty before load_sound.
    std::string sound_key;

private:
    void on_camera_switched(int cam);
};

}  // namespace game
