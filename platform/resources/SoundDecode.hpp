#pragma once
// SoundDecode: the decoding of one short sound's frames (Sound), which a worker
// may do ahead of time, the main thread may do a piece at a time between frames
// (the web page, which has no workers), and the main thread finishes itself
// when it needs the frames first. take() never waits: frames a worker is still
// decoding are decoded again here from the file, and the worker's copy is
// dropped. Nothing here logs; whoever takes the result reports what was broken.
//
//   auto decode = std::make_shared<SoundDecode>(ogg, std::move(stream), most_frames);
//   jobs.post([weak = std::weak_ptr(decode)] { if (auto d = weak.lock()) d->run(); });
//   SoundDecode::Result r = decode->take();   // when the sound is first needed

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class SoundStream;

class SoundDecode {
public:
    struct Result {
        std::vector<float> samples;  ///< interleaved stereo frames at the mixer rate
        std::string error;           ///< why the sound is unplayable, when it is
    };

    /// Decodes through `stream`, a decoder at frame 0 opened on `ogg` (which a decode
    /// started afresh opens again). A sound that holds more than `most_frames` is refused
    /// as it passes them: a few bytes of a crafted file may decode to gigabytes.
    SoundDecode(std::shared_ptr<const std::string> ogg, std::unique_ptr<SoundStream> stream, int64_t most_frames);
    ~SoundDecode();
    SoundDecode(const SoundDecode&) = delete;
    SoundDecode& operator=(const SoundDecode&) = delete;

    /// Decodes all that is left unless someone already has or is (a worker's side).
    void run();
    /// Decodes up to `frames` more unless someone else is at it; true once all are decoded.
    bool step(int64_t frames);
    /// The frames, decoded here when no one has finished them; once.
    Result take();
    /// Whether take() would find the frames decoded.
    bool done() const { return state_.load(std::memory_order_acquire) == DONE; }

private:
    enum State : int { PENDING, RUNNING, DONE };
    // How far one decoder has got; used by one thread at a time.
    struct Progress {
        std::unique_ptr<SoundStream> stream;  // null once it has ended
        Result result;
    };
    // Decodes up to `frames` more into progress; true when the sound has ended.
    bool decode(Progress& progress, int64_t frames) const;
    bool claim();

    const std::shared_ptr<const std::string> ogg_;
    const int64_t most_frames_;
    std::atomic<int> state_{PENDING};
    Progress progress_;  // whoever holds RUNNING owns it
};

}  // namespace platform
