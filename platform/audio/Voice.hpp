#pragma once
// Voice: one playback of a sound, from one play() to its end or stop.
//
// It is made on the main thread (where a streamed sound's decoder is opened
// and moved to the start position) and from then on used only by whoever
// runs the mix step: the audio device's thread, or the main thread when the
// mixer has no device.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class Sound;
class SoundStream;

class Voice {
public:
    /// Starts at frame `start` of sound, held to 0 .. its length.
    Voice(std::shared_ptr<Sound> sound, int64_t start);
    ~Voice();
    Voice(const Voice&) = delete;
    Voice& operator=(const Voice&) = delete;

    /// Plays the next `frames` frames: adds them, times a gain that moves from the
    /// last block's gain to `gain`, into out (interleaved stereo), or only moves on
    /// when out is null. True when the sound ended: its end reached without the
    /// loop flag, or the damage of a streamed sound's data met (the loop flag then
    /// notwithstanding). An empty sound ends at once, or plays silence forever when looping.
    bool render(float* out, int frames, float gain);
    /// Why a streamed sound's data stopped it; "" while it is whole. Read it only once
    /// render() has said the voice ended.
    const std::string& damage() const;
    /// Frame of the sound the next block starts at.
    int64_t position() const { return position_; }
    /// The sound being played.
    const std::shared_ptr<Sound>& sound() const { return sound_; }

private:
    // Adds `count` frames from the current position at block offset `offset`.
    void mix(float* block, int count, int offset, int frames, float from_gain, float to_gain);

    std::shared_ptr<Sound> sound_;
    std::unique_ptr<SoundStream> stream_;  // streamed sounds only
    std::vector<float> scratch_;           // one decoded chunk of a streamed sound
    int64_t position_ = 0;
    bool damaged_ = false;  // the stream met damage: the voice has ended
    float last_gain_ = -1.0f;  // gain at the end of the previous block; negative before the first
};

}  // namespace platform
