#pragma once
// Sound: one loaded OGG Vorbis file, ready for the mixer.
//
// A short sound (under stream_above_seconds, 10 s unless told) is decoded
// into interleaved stereo float frames at the mixer rate; a longer one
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
// A short sound's frames are decoded when they are first needed (played, or
// its length asked) unless a worker has decoded them ahead (SoundDecode,
// SoundQueue); a run that never needs them never waits for them.
//
// A file that cannot be read or decoded, is cut short or is damaged anywhere
// gives an empty sound (no frames) and exactly one logged error naming the
// file: at load for what its headers and its end show, for damage within a
// short sound when its frames are decoded (or taken in from a worker). A
// streamed sound that meets damage only as it plays stops there, looping or
// not, with one logged error for the sound (Mixer::dispatch). An empty sound
// plays as silence of length 0: without the loop flag it ends at the mixer's
// next step, with it it stays playing, silent.

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace platform {

class SoundDecode;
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
    /// allocation gives an empty sound (silence) and one logged error naming `name`. A short
    /// sound's frames are left to decoding_job() or to their first use.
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
    bool empty() const { return frame_count() == 0; }
    /// True when players decode it as they play rather than reading decoded frames.
    bool streamed() const { return ogg_ != nullptr; }
    /// Length in frames at the mixer rate.
    int64_t frame_count() const {
        finish_decoding();
        return frames_;
    }
    /// Length in seconds.
    double length() const { return static_cast<double>(frame_count()) / kMixRate; }

    /// Sets the loop flag for every player of this sound; safe while it plays.
    void set_loop(bool loop) { loop_.store(loop, std::memory_order_relaxed); }
    /// The loop flag; off after loading.
    bool loop() const { return loop_.load(std::memory_order_relaxed); }

    /// Decoded interleaved stereo frames (2 floats each); empty for a streamed sound.
    const std::vector<float>& samples() const {
        finish_decoding();
        return samples_;
    }
    /// The decoding of the frames while they are not decoded yet, for a worker to run ahead; else null.
    std::shared_ptr<SoundDecode> decoding_job() const { return decoding_; }
    /// Main thread: makes the frames ready, decoding them here unless a worker has, and logs
    /// the damage found in them. Every reader of the frames calls it first; once the frames
    /// are ready it only reads, so the mixer's thread may call it too.
    void finish_decoding() const {
        if (decoding_) take_decoded();
    }
    /// A fresh decoder at frame 0 for one player; null unless streamed().
    std::unique_ptr<SoundStream> open_stream() const;
    /// Main thread: true the first time only, so that damage met while the sound streams is
    /// logged once however often it is played again.
    bool note_damage() { return !std::exchange(damage_noted_, true); }

private:
    void take_decoded() const;
    static void log_unreadable(const std::string& name, const std::string& reason);

    std::string path_;
    std::atomic<bool> loop_{false};
    // Mutable: the frames of a short sound arrive from its decoding at their first use.
    mutable std::shared_ptr<SoundDecode> decoding_;
    mutable int64_t frames_ = 0;
    mutable std::vector<float> samples_;
    std::shared_ptr<const std::string> ogg_;  // kept for streaming only
    bool damage_noted_ = false;
};

}  // namespace platform
