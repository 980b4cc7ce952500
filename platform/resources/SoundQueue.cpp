#include "platform/resources/SoundQueue.hpp"

#include <chrono>

#include "platform/core/BackgroundJobs.hpp"
#include "platform/resources/Sound.hpp"
#include "platform/resources/SoundDecode.hpp"

namespace platform {
namespace {
// Frames decoded at a time when the main thread decodes: a tenth of a second of sound.
constexpr int64_t kPiece = Sound::kMixRate / 10;
}  // namespace

void SoundQueue::add(const std::shared_ptr<Sound>& sound) {
    const auto job = sound ? sound->decoding_job() : nullptr;
    if (!job) return;
    if (!enabled_) {
        sound->finish_decoding();
        return;
    }
    queued_.push_back(sound);
    ++unposted_;
}

void SoundQueue::post_unposted() {
    // Handed to the workers after a frame is presented, not when added: the interface's
    // sounds, added at start-up, would otherwise be decoded before the first picture shows.
    if (jobs_.threads() > 0)
        for (auto it = queued_.end() - static_cast<std::ptrdiff_t>(unposted_); it != queued_.end(); ++it)
            if (const auto sound = it->lock())
                if (const auto job = sound->decoding_job())
                    // A sound let go of before its turn is not decoded at all.
                    jobs_.post([weak = std::weak_ptr<SoundDecode>(job)] {
                        if (auto j = weak.lock()) j->run();
                    });
    unposted_ = 0;
}

void SoundQueue::prepare(double seconds) {
    if (queued_.empty()) return;
    post_unposted();
    using clock = std::chrono::steady_clock;
    if (jobs_.threads() == 0)
        decode_here(clock::now() + std::chrono::duration_cast<clock::duration>(std::chrono::duration<double>(seconds)));
    for (auto it = queued_.begin(); it != queued_.end();) {
        const auto sound = it->lock();
        const auto job = sound ? sound->decoding_job() : nullptr;
        if (job && !job->done()) {
            ++it;  // a later frame looks again
            continue;
        }
        // What the decoding found broken is logged here, on the main thread.
        if (sound) sound->finish_decoding();
        it = queued_.erase(it);
    }
}

void SoundQueue::decode_here(std::chrono::steady_clock::time_point end) {
    // At least one piece a frame: the sounds get decoded however slow the machine is.
    for (const auto& queued : queued_) {
        const auto sound = queued.lock();
        const auto job = sound ? sound->decoding_job() : nullptr;
        if (!job) continue;
        while (!job->step(kPiece))
            if (std::chrono::steady_clock::now() >= end) return;
        if (std::chrono::steady_clock::now() >= end) return;
    }
}

}  // namespace platform
