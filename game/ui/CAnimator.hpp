#pragma once
// CAnimator: once started, eases its own position and tint toward a target
// every frame; groups of buttons and labels under it slide and fade as one.

#include "platform/scene/Node2D.hpp"

namespace game {

class CAnimator : public platform::Node2D {
public:
    explicit CAnimator(std::string name = "CAnimator") : platform::Node2D(std::move(name)) {}
    const char* class_name() const override { return "CAnimator"; }

    /// Starts the movement (if move_child) and the tint change (if modulate_child).
    void animate();
    /// Freezes both where they are.
    void stop();
    void _process(double delta) override;

    bool move_child = false;
    bool move_from_start_position = false;
    platform::Vector2 move_position;
    bool modulate_child = false;
    platform::Color modulate_color{0, 0, 0, 1};
    double interpolate_speed = 1.0;
    platform::Vector2 start_position;
    bool moving = false;
    bool modulating = false;

protected:
    void _enter_tree() override { start_position = position; }
};

}  // namespace game
