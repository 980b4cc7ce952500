/*
 * Forwards playback to an AudioPlayer that exists only if an audio server was current at
 * construction. Sound, bus and volume are also stored in the node, so their getters answer without
 * a player. The remaining calls then do nothing, or report not playing, position 0 and kSilenceDb.
 */
#include "platform/nodes/AudioStreamPlayer.hpp"

#include "platform/audio/AudioServer.hpp"
#include "platform/audio/Decibels.hpp"

namespace platform {

AudioStreamPlayer::AudioStreamPlayer(std::string name) : Node(std::move(name)) {
    if (AudioServer* server = AudioServer::current()) {
        player_ = std::make_unique<AudioPlayer>(*server);
        // The callback captures this, which fits the ownership: the node owns the player through
        // player_ and emits its own signal from it.
        player_->set_finished_callback([this] { finished.emit(); });
    }
}

AudioStreamPlayer::~AudioStreamPlayer() = default;

void AudioStreamPlayer::set_stream(std::shared_ptr<Sound> sound) {
    sound_ = std::move(sound);
    if (player_) player_->set_sound(sound_);
}

void AudioStreamPlayer::set_bus(const std::string& bus) {
    bus_ = bus;
    if (player_) player_->set_bus(bus);
}

std::string AudioStreamPlayer::bus() const { return bus_; }

void AudioStreamPlayer::set_volume_db(double db) {
    volume_db_ = db;
    if (player_) player_->set_volume_db(db);
}

void AudioStreamPlayer::play(double from) {
    if (player_) player_->play(from);
}

void AudioStreamPlayer::stop() {
    if (player_) player_->stop();
}

bool AudioStreamPlayer::is_playing() const { return player_ && player_->is_playing(); }

void AudioStreamPlayer::set_stream_paused(bool paused) {
    if (player_) player_->set_stream_paused(paused);
}

bool AudioStreamPlayer::stream_paused() const { return player_ && player_->stream_paused(); }

double AudioStreamPlayer::get_playback_position() const { return player_ ? player_->get_position() : 0.0; }

double AudioStreamPlayer::effective_gain_db() const {
    return player_ ? player_->effective_gain_db() : kSilenceDb;
}

}  // namespace platform
