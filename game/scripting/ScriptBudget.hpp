#pragma once
// ScriptBudget: what the scripts of one map share, so that the number of
// scripts in a map folder multiplies neither the memory they may hold nor the
// time they may take.
//
// Memory: one cap for all their Lua states together.
//
// Time: a share of every frame for all their calls and resumes together,
// measured on a steady clock from the start to the end of each. One heavy
// frame is allowed (a start that sets up a lot, a handler that computes once);
// what the frame rate cannot bear is a load that comes back every frame. So
// once the map's scripts have gone over their share in two frames in a row,
// in the third a call is stopped as soon as the share is used up and it has
// itself run for a sixteenth of it. A light call is not stopped for the time
// the others take, and one pause of the system in one frame stops nothing.
//
//   ScriptBudget budget;                  // the steady clock, the scene tree's frames
//   budget.begin_call();
//   ... if (budget.overrunning()) stop the script ...
//   if (budget.end_call()) stop the script;

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>

namespace game {

class ScriptBudget {
public:
    using Clock = std::function<std::chrono::nanoseconds()>;
    using FrameCounter = std::function<std::uint64_t()>;

    static constexpr std::size_t MEMORY_CAP = 64u * 1024u * 1024u;
    /// A quarter of a frame at 60 Hz.
    static constexpr std::chrono::nanoseconds FRAME_TIME = std::chrono::milliseconds(4);
    /// Frames in a row over FRAME_TIME, the last of them the one in which a call is stopped.
    static constexpr int OVERRUN_FRAMES = 3;
    /// What a call must itself have run, in such a frame, to be the one stopped.
    static constexpr std::chrono::nanoseconds CALL_SHARE = FRAME_TIME / 16;

    static std::chrono::nanoseconds steady_now();
    /// The frame of the game's scene tree.
    static std::uint64_t tree_frame();

    explicit ScriptBudget(Clock clock = steady_now, FrameCounter frame = tree_frame);

    // ---- memory of all the map's Lua states
    bool fits(std::size_t more) const { return memory_ + more <= MEMORY_CAP; }
    void add(std::size_t n) { memory_ += n; }
    void remove(std::size_t n) { memory_ -= n; }
    std::size_t memory_in_use() const { return memory_; }

    // ---- time of the map's calls in this frame
    void begin_call();
    /// True when the running call is to be stopped for time (see the header note).
    bool overrunning() const;
    /// Ends the call; true when it is to be stopped for time.
    bool end_call();

private:
    bool overrunning(std::chrono::nanoseconds now) const;

    Clock clock_;
    FrameCounter frame_;
    std::size_t memory_ = 0;
    std::uint64_t frame_now_ = 0;
    std::chrono::nanoseconds spent_{0};  // by the calls ended in frame_now_
    int frames_over_ = 0;                // in a row, before frame_now_
    std::chrono::nanoseconds call_start_{0};
};

}  // namespace game
