/*
 * Checks OGG bytes and settles how the sound will be played. A long one keeps its compressed
 * bytes, over which open_stream() opens streams; a shorter one, or one of unstated length, gets a
 * decode job whose result take_decoded() later moves into samples_. Failures are logged and leave
 * a sound without audio, never a null pointer.
 */
#include "platform/resources/Sound.hpp"

#include <algorithm>
#include <optional>

#include "platform/core/Log.hpp"
#include "platform/os/FileSystem.hpp"
#include "platform/resources/SoundDecode.hpp"
#include "platform/resources/SoundStream.hpp"

namespace platform {

Sound::Sound(std::string path) : path_(std::move(path)) {}

Sound::~Sound() = default;

std::shared_ptr<Sound> Sound::load(const std::string& path, double stream_above_seconds) {
    std::optional<std::string> bytes = fs::read_file(path);
    if (!bytes) {
        log::error("sound: cannot read '" + path + "'");
        return std::make_shared<Sound>(path);
    }
    return from_bytes(std::move(*bytes), path, stream_above_seconds);
}

std::shared_ptr<Sound> Sound::from_bytes(std::string ogg_bytes, const std::string& name,
                                         double stream_above_seconds) {
    auto sound = std::make_shared<Sound>(name);
    // Every refusal returns the same sound, which so far has nothing but its name.
    auto refuse = [&](const std::string& reason) {
        log_unreadable(name, reason);
        return sound;
    };
    if (!SoundStream::ends_cleanly(ogg_bytes)) return refuse("it is cut short or its last page is damaged");
    if (!SoundStream::streams_in_sequence(ogg_bytes)) return refuse("its streams are interleaved");
    // The checks above read ogg_bytes, so it can be moved only now; sharing it lets stream, sound
    // and decode job use the bytes without a copy.
    auto ogg = std::make_shared<const std::string>(std::move(ogg_bytes));
    std::string reason;
    std::unique_ptr<SoundStream> stream = SoundStream::open(ogg, &reason);
    if (!stream) return refuse(reason);
    if (stream->states_length_past_a_day()) return refuse("it states a length of more than a day");
    const int64_t stated = stream->frame_count();
    const auto stream_above = static_cast<int64_t>(stream_above_seconds * kMixRate);
    // Both sides are in frames, and a length equal to the limit is streamed. The test for > 0
    // sends a file of unstated length to decoding even when the limit is 0.
    if (stated > 0 && stated >= stream_above) {
        sound->frames_ = stated;
        sound->ogg_ = std::move(ogg);
        return sound;
    }
    // A file that does not state its length is decoded whole to learn it, but never to
    // more than a streamed sound's length: past that, its header lied.
    const int64_t most_frames = std::max(stated, stream_above) + kMixRate;
    // The stream already opened goes along with the job. With a limit of 10 seconds and a stated
    // length of 4, most_frames is 11 seconds' worth.
    sound->decoding_ = std::make_shared<SoundDecode>(std::move(ogg), std::move(stream), most_frames);
    return sound;
}

// Needs decoding_ to be set. The job is dropped before the error is looked at, so a failure is not
// taken and logged again.
void Sound::take_decoded() const {
    SoundDecode::Result decoded = decoding_->take();
    decoding_.reset();
    if (!decoded.error.empty()) {
        log_unreadable(path_, decoded.error);
        return;
    }
    samples_ = std::move(decoded.samples);
    // Two samples make a frame: 2000 samples are 1000 frames.
    frames_ = static_cast<int64_t>(samples_.size() / 2);
    if (frames_ == 0) log::error("sound: '" + path_ + "' holds no audio");
}

void Sound::log_unreadable(const std::string& name, const std::string& reason) {
    log::error("sound: '" + name + "' is not a readable OGG Vorbis file (" + reason + ")");
}

// Each call opens a separate stream over the shared bytes; a sound that is not streamed has no
// ogg_ and gives null.
std::unique_ptr<SoundStream> Sound::open_stream() const {
    return ogg_ ? SoundStream::open(ogg_) : nullptr;
}

}  // namespace platform
