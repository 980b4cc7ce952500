#include "platform/audio/Voice.hpp"

#include <algorithm>

#include "platform/resources/Sound.hpp"
#include "platform/resources/SoundStream.hpp"

namespace platform {
namespace {
constexpr int kStreamChunk = 512;  // frames decoded per read of a streamed sound
}

Voice::Voice(std::shared_ptr<Sound> sound, int64_t start) : sound_(std::move(sound)) {
    position_ = std::clamp<int64_t>(start, 0, sound_->frame_count());
    if (sound_->streamed()) {
        stream_ = sound_->open_stream();
        scratch_.resize(2 * kStreamChunk);
        if (stream_) stream_->seek(position_);
    }
}

Voice::~Voice() = default;

const std::string& Voice::damage() const {
    static const std::string none;
    return stream_ ? stream_->damage() : none;
}

bool Voice::render(float* out, int frames, float gain) {
    const int64_t length = sound_->frame_count();
    if (length == 0) return !sound_->loop();
    const float from_gain = last_gain_ < 0 ? gain : last_gain_;
    last_gain_ = gain;
    // Nothing to hear: move on without decoding. A streamed sound's decoder
    // catches up with a seek once it is heard again.
    if (!out || (from_gain <= 0 && gain <= 0)) {
        const int64_t next = position_ + frames;
        if (next < length) {
            position_ = next;
            return false;
        }
        if (!sound_->loop()) {
            position_ = length;
            return true;
        }
        position_ = next % length;
        return false;
    }
    int done = 0;
    while (true) {
        if (position_ >= length) {
            if (!sound_->loop()) return true;
            position_ = 0;
        }
        if (done == frames) return false;
        const int count = static_cast<int>(std::min<int64_t>(frames - done, length - position_));
        mix(out, count, done, frames, from_gain, gain);
        if (damaged_) return true;
        position_ += count;
        done += count;
    }
}

void Voice::mix(float* block, int count, int offset, int frames, float from_gain, float to_gain) {
    // The gain glides across the block so that a volume jump (a camera switch
    // from -80 dB to full) does not click.
    const float step = (to_gain - from_gain) / static_cast<float>(frames);
    auto add = [&](const float* src, int n, int at) {
        for (int i = 0; i < n; ++i) {
            const float g = from_gain + step * static_cast<float>(at + i + 1);
            block[2 * (at + i)] += src[2 * i] * g;
            block[2 * (at + i) + 1] += src[2 * i + 1] * g;
        }
    };
    if (!sound_->streamed()) {
        add(sound_->samples().data() + 2 * position_, count, offset);
        return;
    }
    if (!stream_) return;
    if (stream_->position() != position_) stream_->seek(position_);
    for (int done = 0; done < count;) {
        const int want = std::min(kStreamChunk, count - done);
        const int got = stream_->read(scratch_.data(), want);
        // A file shorter than it claims plays silence for the rest.
        std::fill(scratch_.begin() + 2 * got, scratch_.begin() + 2 * want, 0.0f);
        add(scratch_.data(), want, offset + done);
        done += want;
        // Damaged data stops the sound where it was met, as a damaged file is silent at load:
        // what follows a gap or a broken packet is no more right than nothing.
        if (!stream_->damage().empty()) {
            damaged_ = true;
            return;
        }
    }
}

}  // namespace platform
