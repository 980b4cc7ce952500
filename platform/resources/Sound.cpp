#include "platform/resources/Sound.hpp"

#include "platform/core/Log.hpp"
#include "platform/os/FileSystem.hpp"
#include "platform/resources/SoundStream.hpp"

namespace platform {

Sound::Sound(std::string path) : path_(std::move(path)) {}

Sound::~Sound() = default;

std::shared_ptr<Sound> Sound::load(const std::string& path, double stream_above_seconds) {
    auto sound = std::make_shared<Sound>(path);
    std::optional<std::string> bytes = fs::read_file(path);
    if (!bytes) {
        log::error("sound: cannot read '" + path + "'");
        return sound;
    }
    auto ogg = std::make_shared<const std::string>(std::move(*bytes));
    int error = 0;
    std::unique_ptr<SoundStream> stream = SoundStream::open(ogg, &error);
    if (!stream) {
        log::error("sound: '" + path + "' is not a readable OGG Vorbis file (decoder error " +
                   std::to_string(error) + ")");
        return sound;
    }
    // A file that does not state its length is decoded whole to learn it.
    const int64_t stated = stream->frame_count();
    if (stated > 0 && static_cast<double>(stated) >= stream_above_seconds * kMixRate) {
        sound->frames_ = stated;
        sound->ogg_ = std::move(ogg);
        return sound;
    }
    constexpr int kBlock = 4096;
    sound->samples_.reserve(2 * static_cast<std::size_t>(stated));
    float block[2 * kBlock];
    for (int got; (got = stream->read(block, kBlock)) > 0;)
        sound->samples_.insert(sound->samples_.end(), block, block + 2 * got);
    sound->samples_.shrink_to_fit();
    sound->frames_ = static_cast<int64_t>(sound->samples_.size() / 2);
    if (sound->empty()) log::error("sound: '" + path + "' holds no audio");
    return sound;
}

std::unique_ptr<SoundStream> Sound::open_stream() const {
    return ogg_ ? SoundStream::open(ogg_) : nullptr;
}

}  // namespace platform
