#include "platform/resources/Sound.hpp"

#include <new>
#include <optional>

#include "platform/core/Log.hpp"
#include "platform/os/FileSystem.hpp"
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
    auto refuse = [&](const std::string& reason) {
        log::error("sound: '" + name + "' is not a readable OGG Vorbis file (" + reason + ")");
        sound->samples_ = {};
        sound->frames_ = 0;
        return sound;
    };
    if (!SoundStream::ends_cleanly(ogg_bytes)) return refuse("it is cut short or its last page is damaged");
    if (!SoundStream::streams_in_sequence(ogg_bytes)) return refuse("its streams are interleaved");
    auto ogg = std::make_shared<const std::string>(std::move(ogg_bytes));
    std::string reason;
    std::unique_ptr<SoundStream> stream = SoundStream::open(ogg, &reason);
    if (!stream) return refuse(reason);
    // A file that does not state its length is decoded whole to learn it.
    const int64_t stated = stream->frame_count();
    if (stated > 0 && static_cast<double>(stated) >= stream_above_seconds * kMixRate) {
        sound->frames_ = stated;
        sound->ogg_ = std::move(ogg);
        return sound;
    }
    constexpr int kBlock = 4096;
    try {
        sound->samples_.reserve(2 * static_cast<std::size_t>(stated));
        float block[2 * kBlock];
        for (int got; (got = stream->read(block, kBlock)) > 0;)
            sound->samples_.insert(sound->samples_.end(), block, block + 2 * got);
        sound->samples_.shrink_to_fit();
    } catch (const std::bad_alloc&) {
        return refuse("out of memory");
    }
    // Damage found on the way (a gap, a broken packet) makes the whole sound silent, as a
    // broken header does: half a sound is no more right than none.
    if (!stream->damage().empty()) return refuse(stream->damage());
    sound->frames_ = static_cast<int64_t>(sound->samples_.size() / 2);
    if (sound->empty()) log::error("sound: '" + name + "' holds no audio");
    return sound;
}

std::unique_ptr<SoundStream> Sound::open_stream() const {
    return ogg_ ? SoundStream::open(ogg_) : nullptr;
}

}  // namespace platform
