#pragma once
// LoadingScreen: up while the map loader loads a map. It turns its spinner,
// shows the loader's progress messages, and once the map is ready covers the
// screen and hands over to the shift screen.

#include "platform/scene/Node2D.hpp"

namespace platform {
class Label;
}

namespace game {

class LoadingScreen : public platform::Node2D {
public:
    explicit LoadingScreen(std::string name = "LoadingScreen") : platform::Node2D(std::move(name)) {}
    const char* class_name() const override { return "LoadingScreen"; }

    void _process(double delta) override;

    bool map_loaded = false;

protected:
    void _enter_tree() override;

private:
    void on_faded_in();
    platform::Label* debug_msg_ = nullptr;
    platform::Node2D* spinner_ = nullptr;
};

}  // namespace game
