/*
 * Owns the mixer's controls and the optional device that pulls sound from it. While a device is
 * open its callback moves playback on; otherwise update or render does. update delivers the end
 * notices in both modes. Queries lock the mixer, since the callback may run on another thread, and
 * return copies.
 */
#include "platform/audio/AudioServer.hpp"

#include <algorithm>

#include "platform/audio/AudioDevice.hpp"
#include "platform/audio/Mixer.hpp"
#include "platform/audio/Voice.hpp"
#include "platform/core/Log.hpp"
#include "platform/resources/Sound.hpp"

namespace platform {

namespace {
AudioServer* g_current = nullptr;
}

AudioServer* AudioServer::current() { return g_current; }
void AudioServer::make_current() { g_current = this; }

AudioServer::AudioServer() : mixer_(std::make_shared<Mixer>()) {}

AudioServer::~AudioServer() {
    // Another server may have been made current since; that one must stay.
    if (g_current == this) g_current = nullptr;
}

int AudioServer::bus_count() const {
    auto guard = mixer_->lock();
    return static_cast<int>(mixer_->buses().size());
}

int AudioServer::get_bus_index(const std::string& name) const {
    auto guard = mixer_->lock();
    const auto& buses = mixer_->buses();
    for (std::size_t i = 0; i < buses.size(); ++i)
        if (buses[i].name == name) return static_cast<int>(i);
    return -1;
}

std::string AudioServer::get_bus_name(int index) const {
    auto guard = mixer_->lock();
    const auto& buses = mixer_->buses();
    return index >= 0 && index < static_cast<int>(buses.size()) ? buses[index].name : std::string();
}

void AudioServer::set_bus_volume_db(int index, double db) {
    auto guard = mixer_->lock();
    auto& buses = mixer_->buses();
    // Other indexes are ignored, so the -1 that get_bus_index gives for an unknown name does no
    // harm here.
    if (index >= 0 && index < static_cast<int>(buses.size())) buses[index].volume_db = db;
}

double AudioServer::get_bus_volume_db(int index) const {
    auto guard = mixer_->lock();
    const auto& buses = mixer_->buses();
    return index >= 0 && index < static_cast<int>(buses.size()) ? buses[index].volume_db : 0.0;
}

bool AudioServer::open_device() {
    // A second device would draw frames from the same mixer and use up the sound twice as fast.
    if (device_) return true;
    std::string error;
    device_ = AudioDevice::open(mixer_, error);
    if (!device_) log::error("audio: cannot open the audio device (" + error + "); playing silently");
    return device_ != nullptr;
}

// The mixer keeps its slots, so the next update carries on from the same positions.
void AudioServer::close_device() { device_.reset(); }

void AudioServer::update(double delta) {
    // Advancing with a device open would move playback twice. No lock is held here around
    // dispatch, as finished callbacks may use players, which take it themselves.
    if (!device_) mixer_->advance(delta);
    mixer_->dispatch();
}

void AudioServer::render(float* out, int frames) {
    if (!device_) {
        mixer_->render(out, frames);
        return;
    }
    // Two floats a frame, so 512 frames clear 1024 floats. A negative count is held to 0 before
    // the cast would make it huge.
    std::fill(out, out + 2 * static_cast<std::size_t>(std::max(frames, 0)), 0.0f);
}

std::vector<AudioServer::PlayingSound> AudioServer::playing() const {
    std::vector<PlayingSound> list;
    auto guard = mixer_->lock();
    for (const auto& [id, slot] : mixer_->slots()) {
        // No voice means stopped or ended; a paused player still has one and is listed.
        if (!slot.voice) continue;
        list.push_back({slot.voice->sound()->path(), mixer_->buses()[slot.bus].name,
                        static_cast<double>(slot.position) / Sound::kMixRate,
                        mixer_->effective_gain_db(slot), slot.paused});
    }
    return list;
}

}  // namespace platform
