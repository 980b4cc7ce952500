#include "platform/resources/PictureQueue.hpp"

#include <chrono>

#include "platform/core/BackgroundJobs.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/resources/Texture.hpp"

namespace platform {

void PictureQueue::add(const std::shared_ptr<Texture>& texture) {
    if (enabled_ && texture && texture->pixel_job()) waiting_.push_back(texture);
}

void PictureQueue::start_next() {
    while (making_.size() < AHEAD && !waiting_.empty()) {
        std::weak_ptr<Texture> next = std::move(waiting_.front());
        waiting_.pop_front();
        const auto tex = next.lock();
        if (!tex) continue;
        if (auto job = tex->pixel_job(); job && jobs_.threads() > 0)
            // A picture let go of before its turn is not made at all.
            jobs_.post([weak = std::weak_ptr<PixelJob>(job)] {
                if (auto j = weak.lock()) j->run();
            });
        making_.push_back(std::move(next));
    }
}

void PictureQueue::prepare(Renderer& renderer, double seconds) {
    if (pending() == 0) return;
    using clock = std::chrono::steady_clock;
    const auto end = clock::now() + std::chrono::duration<double>(seconds);
    start_next();
    const bool workers = jobs_.threads() > 0;
    // At least one piece or band a frame, however little time is left: the pictures get made.
    for (bool first = true; !making_.empty() && (first || clock::now() < end); first = false) {
        const auto tex = making_.front().lock();
        const auto job = tex ? tex->pixel_job() : nullptr;
        if (job && !job->done()) {
            if (workers) break;  // the next frame looks again
            // Made here a piece at a time; the rest waits for the next frame.
            while (!job->step())
                if (clock::now() >= end) return;
        }
        // Onto the GPU a band of rows at a time while the time lasts (a full-HD upload to a
        // software GL takes most of a frame); at least one band a frame.
        if (tex)
            while (!renderer.prepare(*tex, UPLOAD_ROWS))
                if (clock::now() >= end) return;
        making_.pop_front();
        start_next();
    }
}

}  // namespace platform
