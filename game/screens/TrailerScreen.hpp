#pragma once
// TrailerScreen: a screen for recording trailers. Keys 1 to 4 reveal one of
// four fixed captions letter by letter; Enter plays the screen's animation.

#include "platform/scene/Node2D.hpp"
#include "platform/scene/Task.hpp"

namespace platform {
class Label;
}

namespace game {

class TrailerScreen : public platform::Node2D {
public:
    explicit TrailerScreen(std::string name = "TrailerScreen") : platform::Node2D(std::move(name)) {}
    const char* class_name() const override { return "TrailerScreen"; }

    void _process(double delta) override;

    bool running = false;

protected:
    void _enter_tree() override;

private:
    platform::Task show_caption(const char* caption);
    platform::Label* label_ = nullptr;
};

}  // namespace game
