#include "game/scripting/ScriptBudget.hpp"

#include <utility>

#include "game/core/Program.hpp"

namespace game {

std::chrono::nanoseconds ScriptBudget::steady_now() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch());
}

std::uint64_t ScriptBudget::tree_frame() { return program().tree().frame(); }

ScriptBudget::ScriptBudget(Clock clock, FrameCounter frame) : clock_(std::move(clock)), frame_(std::move(frame)) {}

void ScriptBudget::begin_call() {
    const std::uint64_t frame = frame_();
    if (frame != frame_now_) {
        // A frame without calls between two heavy ones breaks the row.
        const bool over = frame == frame_now_ + 1 && spent_ > FRAME_TIME;
        frames_over_ = over ? frames_over_ + 1 : 0;
        frame_now_ = frame;
        spent_ = std::chrono::nanoseconds(0);
    }
    call_start_ = clock_();
}

bool ScriptBudget::overrunning(std::chrono::nanoseconds now) const {
    const auto running = now - call_start_;
    return frames_over_ >= OVERRUN_FRAMES - 1 && running >= CALL_SHARE && spent_ + running > FRAME_TIME;
}

bool ScriptBudget::overrunning() const { return overrunning(clock_()); }

bool ScriptBudget::end_call() {
    const auto now = clock_();
    const bool over = overrunning(now);
    spent_ += now - call_start_;
    return over;
}

}  // namespace game
