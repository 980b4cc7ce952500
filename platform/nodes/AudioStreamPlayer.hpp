#pragma once
// AudioStreamPlayer: a node that plays one sound on a bus of the current audio
// server (not positional). It stops when it leaves the tree; `finished` comes
// on the main thread when a non-looping sound has played to its end.

#include <memory>
#include <string>

#include "platform/audio/AudioPlayer.hpp"
#include "platform/core/Signal.hpp"
#include "platform/resources/Sound.hpp"
#include "platform/scene/Node.hpp"

namespace platform {

class AudioStreamPlayer : public Node {
public:
    explicit AudioStreamPlayer(std::string name = "AudioStreamPlayer");
    ~AudioStreamPlayer() override;
    const char* class_name() const override { return "AudioStreamPlayer"; }

    void set_stream(std::shared_ptr<Sound> sound);
    const std::shared_ptr<Sound>& stream() const { return sound_; }
    void set_bus(const std::string& bus);
    std::string bus() const;
    void set_volume_db(double db);
    double volume_db() const { return volume_db_; }
    /// Starts from `from` seconds; without a sound nothing happens.
    void play(double from = 0.0);
    void stop();
    bool is_playing() const;
    /// Holds the playback where it is (true) or lets it go on; it stays playing meanwhile.
    void set_stream_paused(bool paused);
    bool stream_paused() const;
    double get_playback_position() const;
    /// Effective gain (player + bus + Master) in dB.
    double effective_gain_db() const;

    Signal<> finished;

protected:
    void _exit_tree() override { stop(); }

private:
    std::unique_ptr<AudioPlayer> player_;
    std::shared_ptr<Sound> sound_;
    std::string bus_ = "Master";
    double volume_db_ = 0.0;
};

}  // namespace platform
