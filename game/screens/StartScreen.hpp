#pragma once
// StartScreen: the first screen, a short splash; it leads to the language
// choice on the very first run and to the main menu otherwise.

#include "platform/scene/Node2D.hpp"
#include "platform/scene/Task.hpp"

namespace game {

class StartScreen : public platform::Node2D {
public:
    explicit StartScreen(std::string name = "StartScreen") : platform::Node2D(std::move(name)) {}
    const char* class_name() const override { return "StartScreen"; }

    /// Called by the animation "anim": covers the screen.
    void fade();

protected:
    void _enter_tree() override;

private:
    platform::Task begin();
    void on_faded_in();
};

}  // namespace game
