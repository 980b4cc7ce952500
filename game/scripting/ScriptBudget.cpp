/*
 * Keeps the running totals of steps and clock time that the runs of one frame share. begin_run
 * opens a run and end_run closes it, moving its time into spent_.
 */
#include "game/scripting/ScriptBudget.hpp"

#include <utility>

#include "game/core/Program.hpp"

namespace game {

std::chrono::nanoseconds ScriptBudget::steady_now() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch());
}

std::uint64_t ScriptBudget::tree_frame() { return program().tree().frame(); }

ScriptBudget::ScriptBudget(Clock clock, FrameCounter frame) : clock_(std::move(clock)), frame_(std::move(frame)) {}

void ScriptBudget::begin_run() {
    const std::uint64_t frame = frame_();
    if (frame != frame_now_) {
        frame_now_ = frame;
        left_ = STEPS_PER_FRAME;
        spent_ = std::chrono::nanoseconds(0);
    }
    run_start_ = clock_();
}

bool ScriptBudget::charge(double steps) {
    // An overdraft is kept: with 10 steps left, charging 30 leaves -20, and begin_run refills only
    // when the frame number changes.
    left_ -= steps;
    return left_ >= 0;
}

bool ScriptBudget::past_last_resort() const { return spent_ + (clock_() - run_start_) >= LAST_RESORT_TIME; }

void ScriptBudget::end_run() { spent_ += clock_() - run_start_; }

}  // namespace game
