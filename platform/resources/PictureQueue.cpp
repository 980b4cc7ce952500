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
    bool worked = false;
    const auto time_left = [&] { return !worked || clock::now() < end; };
    while (!making_.empty() && time_left()) {
        const auto tex = making_.front().lock();
        const auto job = tex ? tex->pixel_job() : nullptr;
        if (job && !job->done()) {
            if (workers) break;  // the next frame looks again
            // Made here a piece at a time; the rest waits for the next frame.
            bool made = false;
            for (; !made && time_left(); worked = true) made = job->step();
            if (!made) return;
        }
        bool up = tex == nullptr;
        if (!up && !upload_started_) {
            // The first band makes the picture's room on the GPU, most of a full-HD upload's
            // cost in a software GL: it waits for the next frame unless it fits in what is
            // left (at the pace of the last one) or is the frame's first work.
            const double pixels = double(tex->width()) * tex->height();
            const auto expected = std::chrono::duration<double>(pixels * start_seconds_per_pixel_);
            if (worked && clock::now() + expected > end) return;
            const auto started = clock::now();
            up = renderer.prepare(*tex, UPLOAD_ROWS);
            upload_started_ = worked = true;
            if (pixels > 0)
                start_seconds_per_pixel_ = std::chrono::duration<double>(clock::now() - started).count() / pixels;
        }
        // The other bands while the time lasts.
        for (; !up && time_left(); worked = true) up = renderer.prepare(*tex, UPLOAD_ROWS);
        if (!up) return;
        making_.pop_front();
        upload_started_ = false;
        start_next();
    }
}

}  // namespace platform
