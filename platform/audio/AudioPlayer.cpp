/*
 * Controls one slot of a mixer that the server, and a device's callback on another thread, may be
 * using too. The methods read and change the slot under the mixer's lock, and hold it briefly:
 * play builds its Voice beforehand, and replaced voices and callbacks are let go afterwards.
 */
#include "platform/audio/AudioPlayer.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/audio/AudioServer.hpp"
#include "platform/audio/Mixer.hpp"
#include "platform/audio/Voice.hpp"
#include "platform/core/Log.hpp"
#include "platform/resources/Sound.hpp"

namespace platform {

// The player shares ownership of the mixer, so its slot stays valid after the server is gone.
AudioPlayer::AudioPlayer(AudioServer& server) : mixer_(server.mixer_), id_(mixer_->add_slot()) {}

AudioPlayer::~AudioPlayer() { mixer_->remove_slot(id_); }

void AudioPlayer::set_sound(std::shared_ptr<Sound> sound) {
    stop();
    sound_ = std::move(sound);
}

void AudioPlayer::set_bus(const std::string& name) {
    auto guard = mixer_->lock();
    const auto& buses = mixer_->buses();
    auto it = std::find_if(buses.begin(), buses.end(), [&](const Mixer::Bus& b) { return b.name == name; });
    if (it == buses.end()) log::error("audio: no bus named '" + name + "'; playing on \"Master\"");
    // The slot keeps an index, not the name, and bus() uses it unchecked, so it must stay within
    // the list.
    mixer_->slot(id_).bus = it == buses.end() ? 0 : static_cast<int>(it - buses.begin());
}

std::string AudioPlayer::bus() const {
    auto guard = mixer_->lock();
    return mixer_->buses()[mixer_->slot(id_).bus].name;
}

void AudioPlayer::set_volume_db(double db) {
    auto guard = mixer_->lock();
    mixer_->slot(id_).volume_db = db;
}

double AudioPlayer::volume_db() const {
    auto guard = mixer_->lock();
    return mixer_->slot(id_).volume_db;
}

void AudioPlayer::play(double from_position) {
    if (!sound_) return;
    // NaN becomes 0 first, since clamp would let it through. In a sound of 3 s, 5 is held to 3 and
    // -1 to 0.
    const double from = std::clamp(std::isnan(from_position) ? 0.0 : from_position, 0.0, sound_->length());
    // Made here, outside the lock: opening and seeking a streamed sound's decoder takes a while.
    auto voice = std::make_shared<Voice>(sound_, std::llround(from * Sound::kMixRate));
    // Declared outside the locked block, so the old voice is released after the lock.
    std::shared_ptr<Voice> previous;
    {
        auto guard = mixer_->lock();
        Mixer::Slot& slot = mixer_->slot(id_);
        previous = std::move(slot.voice);
        // Set now, so get_position is right even before the next mix step.
        slot.position = voice->position();
        slot.voice = std::move(voice);
        ++slot.generation;
    }
}

void AudioPlayer::stop() {
    std::shared_ptr<Voice> previous;
    {
        auto guard = mixer_->lock();
        Mixer::Slot& slot = mixer_->slot(id_);
        // The move leaves slot.voice null, which is what is_playing takes for stopped.
        previous = std::move(slot.voice);
        slot.position = 0;
        ++slot.generation;
    }
}

bool AudioPlayer::is_playing() const {
    auto guard = mixer_->lock();
    return mixer_->slot(id_).voice != nullptr;
}

void AudioPlayer::set_stream_paused(bool paused) {
    auto guard = mixer_->lock();
    mixer_->slot(id_).paused = paused;
}

bool AudioPlayer::stream_paused() const {
    auto guard = mixer_->lock();
    return mixer_->slot(id_).paused;
}

double AudioPlayer::get_position() const {
    auto guard = mixer_->lock();
    // The slot counts frames: 24000 at 48000 Hz is 0.5 s.
    return static_cast<double>(mixer_->slot(id_).position) / Sound::kMixRate;
}

double AudioPlayer::effective_gain_db() const {
    auto guard = mixer_->lock();
    return mixer_->effective_gain_db(mixer_->slot(id_));
}

void AudioPlayer::set_finished_callback(std::function<void()> callback) {
    // Declared before the guard and so destroyed after it: what the old callback captured is freed
    // with the lock released.
    std::function<void()> previous;
    auto guard = mixer_->lock();
    previous = std::exchange(mixer_->slot(id_).on_finished, std::move(callback));
}

}  // namespace platform
