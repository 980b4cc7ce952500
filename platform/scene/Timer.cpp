/*
 * Runs the countdown as a scene-tree timer held by id_, where 0 means stopped; restarting cancels
 * the previous one first.
 */
#include "platform/scene/Timer.hpp"

#include "platform/scene/SceneTree.hpp"

namespace platform {

void Timer::start() {
    stop();
    if (!tree()) return;
    id_ = tree()->add_timer(lifetime(), wait_time, [this] {
        // Cleared before the emit, so a handler that calls start() keeps its new id.
        if (one_shot) id_ = 0;
        timeout.emit();
    }, !one_shot, {}, this);
}

void Timer::stop() {
    if (id_ != 0 && tree()) tree()->cancel_timer(id_);
    id_ = 0;
}

double Timer::time_left() const {
    if (id_ == 0 || !tree()) return 0.0;
    double left = tree()->timer_time_left(id_);
    return left < 0 ? 0.0 : left;
}

void Timer::_ready() {
    if (autostart) start();
}

}  // namespace platform
