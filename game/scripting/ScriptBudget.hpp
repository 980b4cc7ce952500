#pragma once
// ScriptBudget: what the scripts of one map share, so that the number of
// scripts in a map folder multiplies neither the memory they may hold nor the
// work they may do.
//
// Memory: one cap for all their Lua states together.
//
// Work: one budget per frame for all their chunks, calls and resumes, the
// signal handlers of one emission included. It is counted in steps, never in
// time, so a script stops at the same point on a slow phone and a fast
// desktop, and a replay plays the same: a Lua instruction is a step, and what
// the library does inside one call (elements visited, bytes scanned or
// allocated) is charged in steps before or while it is done. Once the frame's
// steps have run out, a run is stopped as soon as its script has itself taken
// SCRIPT_SHARE of them in this frame: a light script is not stopped for what
// the others took, and a crowd of short runs of one script (the handlers of a
// signal) is stopped together.
//
// Time is a last resort only, far above what the steps allow: should a
// frame's runs take LAST_RESORT_TIME on the steady clock all the same (work
// the steps do not see), the run going on is stopped, and the log says so.
//
//   ScriptBudget budget;                  // the steady clock, the scene tree's frames
//   budget.begin_run();
//   if (!budget.charge(steps) && the script took SCRIPT_SHARE) stop the script;
//   if (budget.past_last_resort()) stop the script;
//   budget.end_run();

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
    /// Steps the map's scripts may take in one frame, together.
    static constexpr double STEPS_PER_FRAME = 2'000'000;
    /// What one script may take in a frame whatever the others took.
    static constexpr double SCRIPT_SHARE = STEPS_PER_FRAME / 16;
    /// Bytes of memory a script takes that cost one step (copying, filling).
    static constexpr std::size_t BYTES_PER_STEP = 256;
    /// The wall-clock stop, for what the steps miss: many times what STEPS_PER_FRAME takes,
    /// on a slow phone and under the sanitizers alike.
    static constexpr std::chrono::nanoseconds LAST_RESORT_TIME = std::chrono::seconds(5);

    static std::chrono::nanoseconds steady_now();
    /// The frame of the game's scene tree.
    static std::uint64_t tree_frame();

    explicit ScriptBudget(Clock clock = steady_now, FrameCounter frame = tree_frame);

    // ---- memory of all the map's Lua states
    bool fits(std::size_t more) const { return memory_ + more <= MEMORY_CAP; }
    void add(std::size_t n) { memory_ += n; }
    void remove(std::size_t n) { memory_ -= n; }
    std::size_t memory_in_use() const { return memory_; }

    // ---- work of the map's runs in this frame
    /// A run starts (a new frame starts a fresh budget).
    void begin_run();
    /// Charges `steps`; false once the frame's steps are used up.
    bool charge(double steps);
    /// Whether `steps` more fit in this frame's budget (charging nothing).
    bool affords(double steps) const { return steps <= left_; }
    /// The frame of the runs now.
    std::uint64_t frame() const { return frame_now_; }
    /// True when this frame's runs, the current one included, took LAST_RESORT_TIME.
    bool past_last_resort() const;
    void end_run();

private:
    Clock clock_;
    FrameCounter frame_;
    std::size_t memory_ = 0;
    std::uint64_t frame_now_ = 0;
    double left_ = STEPS_PER_FRAME;
    std::chrono::nanoseconds spent_{0};  // by the runs ended in frame_now_
    std::chrono::nanoseconds run_start_{0};
};

}  // namespace game
