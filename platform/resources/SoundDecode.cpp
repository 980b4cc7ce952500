#include "platform/resources/SoundDecode.hpp"

#include <algorithm>
#include <limits>
#include <new>

#include "platform/resources/SoundStream.hpp"

namespace platform {
namespace {
constexpr int kBlock = 4096;  // frames read from the decoder at a time
constexpr int64_t kAll = std::numeric_limits<int64_t>::max();
}  // namespace

SoundDecode::SoundDecode(std::shared_ptr<const std::string> ogg, std::unique_ptr<SoundStream> stream,
                         int64_t most_frames)
    : ogg_(std::move(ogg)), most_frames_(most_frames) {
    progress_.stream = std::move(stream);
}

SoundDecode::~SoundDecode() = default;

bool SoundDecode::decode(Progress& progress, int64_t frames) const {
    SoundStream* stream = progress.stream.get();
    if (!stream) return true;
    std::vector<float>& samples = progress.result.samples;
    bool ended = false;
    try {
        if (samples.empty()) samples.reserve(2 * static_cast<std::size_t>(stream->frame_count()));
        float block[2 * kBlock];
        for (int64_t done = 0; done < frames;) {
            const int want = static_cast<int>(std::min<int64_t>(kBlock, frames - done));
            const int got = stream->read(block, want);
            samples.insert(samples.end(), block, block + 2 * got);
            done += got;
            if (static_cast<int64_t>(samples.size() / 2) > most_frames_) {
                progress.result = {{}, "it holds more audio than it states"};
                progress.stream.reset();
                return true;
            }
            if (got < want) {
                ended = true;
                break;
            }
        }
        if (ended) samples.shrink_to_fit();
    } catch (const std::bad_alloc&) {
        progress.result = {{}, "out of memory"};
        progress.stream.reset();
        return true;
    }
    if (!ended) return false;
    // Damage found on the way (a gap, a broken packet) makes the whole sound silent, as a
    // broken header does: half a sound is no more right than none.
    if (!stream->damage().empty()) progress.result = {{}, stream->damage()};
    progress.stream.reset();
    return true;
}

bool SoundDecode::claim() {
    int expected = PENDING;
    return state_.compare_exchange_strong(expected, RUNNING, std::memory_order_acq_rel);
}

void SoundDecode::run() {
    if (!claim()) return;
    decode(progress_, kAll);
    state_.store(DONE, std::memory_order_release);
}

bool SoundDecode::step(int64_t frames) {
    if (!claim()) return done();
    const bool ended = decode(progress_, frames);
    state_.store(ended ? DONE : PENDING, std::memory_order_release);
    return ended;
}

SoundDecode::Result SoundDecode::take() {
    if (claim()) {
        decode(progress_, kAll);
    } else if (!done()) {
        // A worker is at it: the frame does not wait for it, but decodes the file afresh.
        Progress afresh;
        std::string reason;
        afresh.stream = SoundStream::open(ogg_, &reason);
        if (!afresh.stream) return {{}, reason};
        decode(afresh, kAll);
        return std::move(afresh.result);
    }
    state_.store(DONE, std::memory_order_release);
    return std::move(progress_.result);
}

}  // namespace platform
