#pragma once
// PixelJob: the making of one picture's pixels (decoding a PNG, drawing noise),
// which a worker may do ahead of time and the main thread does itself when it
// needs them first. take() never waits: pixels a worker is still making are
// made again here, and the worker's copy is dropped.
//
//   auto job = std::make_shared<PixelJob>([bytes] { return decode(bytes); });
//   jobs.post([weak = std::weak_ptr(job)] { if (auto j = weak.lock()) j->run(); });
//   PixelJob::Result r = job->take();     // at the first draw

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace platform {

class PixelJob {
public:
    struct Result {
        std::vector<std::uint8_t> pixels;
        std::string error;  ///< why there are no pixels, when there are none
    };
    /// make is called at most twice and may be called on any thread: it reads only what it holds.
    explicit PixelJob(std::function<Result()> make) : make_(std::move(make)) {}

    /// Makes the pixels unless someone already has or is (a worker's side).
    void run();
    /// The pixels, made here when no one has finished them; once.
    Result take();
    /// Whether take() would find them made.
    bool done() const { return state_.load(std::memory_order_acquire) == DONE; }

private:
    enum State : int { PENDING, RUNNING, DONE };
    std::function<Result()> make_;
    std::atomic<int> state_{PENDING};
    Result result_;
};

}  // namespace platform
