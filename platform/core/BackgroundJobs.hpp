#pragma once
// BackgroundJobs: work that may be done ahead of the frame that needs it
// (decoding a picture, making the static), on worker threads on the desktop.
// Nothing ever waits for a job: whoever needs a result first and finds it not
// made makes it there (see PixelJob), so the game is the same without threads.
// The web page has none (threads() is 0): its callers do the work themselves,
// within the time a frame can spare (see PictureQueue).
//
//   if (jobs.threads() > 0) jobs.post([job] { job->run(); });

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace platform {

class BackgroundJobs {
public:
    /// Up to `threads` workers, started with the first job or the first call of threads().
    explicit BackgroundJobs(unsigned threads = default_threads());
    /// Jobs not started are dropped; running ones finish first.
    ~BackgroundJobs();
    BackgroundJobs(const BackgroundJobs&) = delete;
    BackgroundJobs& operator=(const BackgroundJobs&) = delete;

    /// Queues a job for the workers; it must be safe to run on any thread, and to run never.
    void post(std::function<void()> job);
    /// Workers that take jobs (they start with the first job posted).
    unsigned threads();

    /// A few threads where the platform has them (leaving a core to the main thread), else 0.
    static unsigned default_threads();

private:
    void work();
    void start_workers();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> queue_;
    bool stopping_ = false;
    unsigned wanted_;
    bool started_ = false;
    std::vector<std::thread> workers_;
};

}  // namespace platform
