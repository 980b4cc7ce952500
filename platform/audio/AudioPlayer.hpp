#pragma once
// AudioPlayer: plays one Sound on one bus of an AudioServer. Not positional.
//
//   AudioPlayer click(server);
//   click.set_sound(sounds["btn_click"]);
//   click.set_bus("SFX");
//   click.set_finished_callback([&] { node.queue_free(); });
//   click.play();
//
// Main thread only. The finished callback runs inside AudioServer::update(),
// never on the audio thread, once per playback that reaches the end of a
// sound without the loop flag or is stopped by damaged data. A playback
// that is stopped, restarted, given another sound or whose player is
// destroyed before that update sends nothing; a looping sound ends only at
// damage. The callback may destroy the player.
//
// A player may outlive its server: it then stays silent and never ends.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace platform {

class AudioServer;
class Mixer;
class Sound;

class AudioPlayer {
public:
    /// A stopped player on the "Master" bus at 0 dB, with no sound.
    explicit AudioPlayer(AudioServer& server);
    /// Stops; no end notice follows.
    ~AudioPlayer();
    AudioPlayer(const AudioPlayer&) = delete;
    AudioPlayer& operator=(const AudioPlayer&) = delete;

    /// Sets the sound to play (null for none); stops the current playback without notice.
    void set_sound(std::shared_ptr<Sound> sound);
    /// The sound set, or null.
    const std::shared_ptr<Sound>& sound() const { return sound_; }

    /// Plays on the named bus from the next mix step; an unknown name logs an error and means "Master".
    void set_bus(const std::string& name);
    /// Name of the bus it plays on.
    std::string bus() const;

    /// The player's own volume in dB (kSilenceDb or below is silent).
    void set_volume_db(double db);
    double volume_db() const;

    /// Starts (or restarts) the sound at from_position seconds, held to its length.
    /// Without a sound nothing happens; an empty sound ends at the next mix step.
    void play(double from_position = 0.0);
    /// Stops playing; no end notice follows.
    void stop();
    /// True from play() until the sound ends or stop(), also while paused.
    bool is_playing() const;

    /// Holds the playback where it is (true) or lets it go on (false); keeps is_playing.
    void set_stream_paused(bool paused);
    bool stream_paused() const;

    /// Position in the sound in seconds, as of the last mix step; 0 when not playing.
    double get_position() const;
    /// Player volume + bus volume + the buses it feeds (Master), in dB; kSilenceDb when silent.
    double effective_gain_db() const;

    /// Called on the main thread when a playback reaches the end (see above); empty for none.
    void set_finished_callback(std::function<void()> callback);

private:
    std::shared_ptr<Mixer> mixer_;
    uint32_t id_;
    std::shared_ptr<Sound> sound_;
};

}  // namespace platform
