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
    bool first = true;
    while (!making_.empty() && clock::now() < end) {
        const auto tex = making_.front().lock();
        const auto job = tex ? tex->pixel_job() : nullptr;
        if (job && !job->done()) {
            if (workers) break;  // the next frame looks again
            // Made here a piece at a time; the rest waits for the next frame, and so does the
            // upload unless it fits in what is left.
            while (!job->step())
                if (clock::now() >= end) return;
            first = false;
        }
        if (tex) {
            // A picture whose upload would run past the budget waits for the next frame
            // (one always goes): a full-HD upload to a software GL takes most of a frame.
            const double pixels = double(tex->width()) * tex->height();
            const auto expected = std::chrono::duration<double>(pixels * upload_seconds_per_pixel_);
            if (!first && clock::now() + expected > end) break;
            const auto started = clock::now();
            renderer.prepare(*tex);
            if (pixels > 0)
                upload_seconds_per_pixel_ = std::chrono::duration<double>(clock::now() - started).count() / pixels;
            first = false;
        }
        making_.pop_front();
        start_next();
    }
}

}  // namespace platform
