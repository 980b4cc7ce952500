#pragma once
// PauseMenu ("pause"): the popup of a shift standing still. Resume closes it,
// as the close action and the pause action do; the desk wires the game options
// and the way back to the main menu.

#include "platform/scene/Node2D.hpp"

namespace game {

class CButton;

class PauseMenu : public platform::Node2D {
public:
    explicit PauseMenu(std::string name = "PauseMenu") : platform::Node2D(std::move(name)) {}
    const char* class_name() const override { return "PauseMenu"; }

    /// The button to the game options (`panel/options`), or nullptr.
    CButton* get_options() const;
    /// The button back to the main menu (`panel/leave`), or nullptr.
    CButton* get_leave() const;

    void _process(double delta) override;
};

}  // namespace game
