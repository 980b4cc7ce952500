#pragma once
// Sound: one loaded OGG Vorbis file, ready for the mixer.
//
// A short sound (under stream_above_seconds, 10 s unless told) is decoded at
// load into interleaved stereo float frames at the mixer rate; a longer one
// (music, long ambient loops) keeps only its OGG bytes and every player
// decodes it as it plays through its own SoundStream. Either way it is
// stereo at 48000 Hz to the mixer.
//
// The loop flag lives here, not on a player: every player of this sound
// loops when it is set. It may be changed while players play it.
//
//   auto click = Sound::load("data/src/sounds/btn_click.ogg");
//   music->set_loop(true);
//
// A file that cannot be read or decoded, is cut short or is damaged anywhere
// gives an empty sound (no frames) and exactly one logged error naming the
// file. A streamed sound that meets damage only as it plays stops there,
// looping or not, with one logged error for the sound (Mixer::dispatch). An
// empty sound plays as silence of length 0: without the loop flag it ends at
// the mixer's next step, with it it stays playing, silent.

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace platform {

class SoundStream;

class Sound {
public:
    /// Frames per second of every loaded sound.
    static constexpr int kMixRate = 48000;
    /// Sounds at least this long (seconds) are streamed instead of decoded at load.
    static constexpr double kStreamAboveSeconds = 10.0;

    /// Reads and prepares the OGG file at path; never null (empty on failure, one error logged).
    static std::shared_ptr<Sound> load(const std::string& path,
                                       double stream_above_seconds = kStreamAboveSeconds);
    /// OGG bytes in, a sound out; never null: a broken, cut or damaged file or a failed
    /// allocation gives an empty sound (silence) and one logged error naming `name`.
    static std::shared_ptr<Sound> from_bytes(std::string ogg, const std::string& name,
                                             double stream_above_seconds = kStreamAboveSeconds);

    /// An empty sound that names path.
    explicit Sound(std::string path = {});
    ~Sound();
    Sound(const Sound&) = delete;
    Sound& operator=(const Sound&) = delete;

    /// The file it was loaded from.
    const std::string& path() const { return path_; }
    /// True when there is nothing to play (the file did not load).
    bool empty() const { return frames_ == 0; }
    /// True when players decode it as they play rather than reading decoded frames.
    bool streamed() const { return ogg_ != nullptr; }
    /// Length in frames at the mixer rate.
    int64_t frame_count() const { return frames_; }
    /// Length in seconds.
    double length() const { return static_cast<double>(frames_) / kMixRate; }

    /// Sets the loop flag for every player of this sound; safe while it plays.
    void set_loop(bool loop) { loop_.store(loop, std::memory_order_relaxed); }
    /// The loop flag; off after loading.
    bool loop() const { return loop_.load(std::memory_order_relaxed); }

    /// Decoded interleaved stereo frames (2 floats each); empty for a streamed sound.
    const std::vector<float>& samples() const { return samples_; }
    /// A fresh decoder at frame 0 for one player; null unless streamed().
    std::unique_ptr<SoundStream> open_stream() const;
    /// Main thread: true the first time only, so that damage met while the sound streams is
    /// logged once however often it is played again.
    bool note_damage() { return !std::exchange(damage_noted_, true); }

private:
    std::string path_;
    std::atomic<bool> loop_{false};
    int64_t frames_ = 0;
    std::vector<float> samples_;
    std::shared_ptr<const std::string> ogg_;  // kept for streaming only
    bool damage_noted_ = false;
};

}  // namespace platform
