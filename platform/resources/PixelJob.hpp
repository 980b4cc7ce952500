#pragma once
// PixelJob: the making of one picture's pixels (decoding a PNG, drawing noise),
// which a worker may do ahead of time, the main thread may do a piece at a time
// between frames (the web page, which has no workers), and the main thread
// finishes itself when it needs them first. take() never waits: pixels a worker
// is still making are made again here, and the worker's copy is dropped.
//
//   auto job = std::make_shared<PixelJob>([bytes] { return decode(bytes); });
//   jobs.post([weak = std::weak_ptr(job)] { if (auto j = weak.lock()) j->run(); });
//   PixelJob::Result r = job->take();     // at the first draw

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class PixelJob {
public:
    struct Result {
        std::vector<std::uint8_t> pixels;
        std::string error;  ///< why there are no pixels, when there are none
    };
    /// One making under way: each call makes one more piece into the result and says whether
    /// the pixels are all made (or found broken: the error set).
    using Piece = std::function<bool(Result&)>;
    /// Starts a making afresh; it reads only what it holds.
    using Start = std::function<Piece()>;

    /// Pixels made in one piece; make is called at most twice and may be called on any thread.
    explicit PixelJob(std::function<Result()> make);
    /// Pixels made a piece at a time; start is called at most twice, on any thread.
    static std::shared_ptr<PixelJob> in_pieces(Start start);

    /// Makes the pixels unless someone already has or is (a worker's side).
    void run();
    /// Makes one more piece unless someone else is at it; true once the pixels are made.
    bool step();
    /// The pixels, made here when no one has finished them; once.
    Result take();
    /// Whether take() would find them made.
    bool done() const { return state_.load(std::memory_order_acquire) == DONE; }

private:
    struct Pieces {};
    PixelJob(Pieces, Start start) : start_(std::move(start)) {}
    enum State : int { PENDING, RUNNING, DONE };
    bool claim();
    // Makes pieces on the making under way (started when there is none) up to the end.
    void finish();

    Start start_;
    std::atomic<int> state_{PENDING};
    Piece piece_;  // the making under way; whoever holds RUNNING owns it and result_
    Result result_;
};

}  // namespace platform
