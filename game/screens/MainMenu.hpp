#pragma once
// MainMenu: the way into a shift. Each map of the catalogue has a button; a
// choice covers the screen and starts a shift on that map with the stored
// rules; the exit button (and the close action with no popup open) ends the
// program.

#include <string>

#include "platform/scene/Node2D.hpp"

namespace game {

class MainMenu : public platform::Node2D {
public:
    explicit MainMenu(std::string name = "MainMenu") : platform::Node2D(std::move(name)) {}
    const char* class_name() const override { return "MainMenu"; }

    void _process(double delta) override;

protected:
    void _enter_tree() override;

private:
    void choose(const std::string& action);
    void on_faded_in();
    std::string chosen_;  ///< a map id, or "exit"
};

}  // namespace game
