#pragma once
// SoundQueue: short sounds to have decoded before they are first played (a
// map's sounds while its loading screen waits, the interface's at start-up).
// The background jobs decode them; between frames the main thread takes in the
// decoded ones, so that what a broken one holds is logged there, never on a
// worker. Without workers (the web page) the main thread decodes them itself,
// a piece of each frame's time at a time. A sound played before it is decoded
// is decoded at its play, as it would be without the queue.
//
// A program that plays no sounds out loud (a headless run) leaves the queue
// disabled: each sound added is then decoded at once, where it is loaded.
//
//   sounds.add(program.resources().get<Sound>(path));   // when the sound is loaded
//   sounds.prepare(0.003);                               // after the frame is drawn

#include <chrono>
#include <cstddef>
#include <deque>
#include <memory>

namespace platform {

class BackgroundJobs;
class Sound;

class SoundQueue {
public:
    explicit SoundQueue(BackgroundJobs& jobs) : jobs_(jobs) {}

    /// Whether sounds are decoded ahead (off until something plays them out loud).
    void set_enabled(bool on) { enabled_ = on; }
    bool enabled() const { return enabled_; }
    /// Queues a sound whose frames are not decoded yet, for a worker at the next prepare();
    /// while disabled, decodes it here instead. Others are passed over.
    void add(const std::shared_ptr<Sound>& sound);
    /// Hands the sounds queued since the last call to the workers and takes in the ones
    /// decoded ahead; without workers, first decodes the queued ones here
    /// a piece at a time until `seconds` have passed (at least one piece).
    void prepare(double seconds);
    /// Sounds queued and not yet taken in.
    std::size_t pending() const { return queued_.size(); }

private:
    void post_unposted();
    void decode_here(std::chrono::steady_clock::time_point end);

    BackgroundJobs& jobs_;
    bool enabled_ = false;
    std::deque<std::weak_ptr<Sound>> queued_;
    std::size_t unposted_ = 0;  // the last ones of queued_, not yet handed to a worker
};

}  // namespace platform
