/*
 * Runs posted functions on worker threads that share one locked queue. The first post() or
 * threads() starts the workers, which then loop in work(), asleep on wake_ until a job or the stop
 * flag appears. started_ is read and set without the lock, so that first call must not overlap one
 * from another thread.
 */
#include "platform/core/BackgroundJobs.hpp"

#include <algorithm>
#include <system_error>

namespace platform {

BackgroundJobs::BackgroundJobs(unsigned threads) : wanted_(threads) {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    wanted_ = 0;  // a page without threads
#endif
}

void BackgroundJobs::start_workers() {
    // A program that never has work ahead (a headless run) starts no thread.
    if (started_) return;
    started_ = true;
    for (unsigned i = 0; i < wanted_; ++i) {
        try {
            workers_.emplace_back([this] { work(); });
        } catch (const std::system_error&) {
            break;  // fewer workers; the frames that need a result make it themselves
        }
    }
}

unsigned BackgroundJobs::threads() {
    start_workers();
    return static_cast<unsigned>(workers_.size());
}

BackgroundJobs::~BackgroundJobs() {
    {
        std::lock_guard lock(mutex_);
        // Set under the lock, so a worker between testing the flag and falling asleep cannot miss
        // the wake-up.
        stopping_ = true;
        queue_.clear();
    }
    wake_.notify_all();
    for (auto& t : workers_) t.join();
}

void BackgroundJobs::post(std::function<void()> job) {
    start_workers();
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(std::move(job));
    }
    wake_.notify_one();
}

unsigned BackgroundJobs::default_threads() {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    return 0;
#else
    const unsigned cores = std::thread::hardware_concurrency();
    // 8 cores give min(7, 4) = 4; 1 core, or 0 for an unknown count, gives none.
    return cores > 1 ? std::min(cores - 1, 4u) : 0;
#endif
}

void BackgroundJobs::work() {
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            if (stopping_) return;
            job = std::move(queue_.front());
            queue_.pop_front();
        }
        // Runs without the lock, so other workers can take jobs meanwhile.
        job();
    }
}

}  // namespace platform
