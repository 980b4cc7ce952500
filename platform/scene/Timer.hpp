#pragma once
// Timer: a node that emits `timeout` after wait_time seconds, once or
// repeatedly. It counts only while it is in the tree and not paused, and ends
// with itself.

#include "platform/scene/Node.hpp"

namespace platform {

class Timer : public Node {
public:
    explicit Timer(std::string name = "Timer") : Node(std::move(name)) {}
    const char* class_name() const override { return "Timer"; }

    double wait_time = 1.0;
    bool one_shot = false;
    bool autostart = false;

    /// (Re)starts counting wait_time from now; needs the timer to be in the tree.
    void start();
    void stop();
    bool is_stopped() const { return id_ == 0; }
    /// Seconds until the next timeout, 0 when stopped.
    double time_left() const;

    Signal<> timeout;

protected:
    void _ready() override;
    void _exit_tree() override { stop(); }

private:
    std::uint64_t id_ = 0;
};

}  // namespace platform
