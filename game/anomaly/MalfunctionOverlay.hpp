#pragma once
// MalfunctionOverlay: the interference over a malfunctioning camera's view;
// it shows one of four interference looks, picked when it enters the tree.

#include "platform/scene/Node2D.hpp"

namespace game {

class MalfunctionOverlay : public platform::Node2D {
public:
    explicit MalfunctionOverlay(std::string name = "MalfunctionOverlay") : platform::Node2D(std::move(name)) {}
    const char* class_name() const override { return "MalfunctionOverlay"; }

protected:
    void _enter_tree() override;

private:
    bool picked_ = false;
};

}  // namespace game
