#pragma once
// OptionRow: one of the player's comfort options in the game options: its
// title and a button showing the value in force; a click steps to the next
// choice and stores it at once. The holding layout sets keytext (the title's
// text key) and option (the PlayerOptions name).

#include <string>

#include "platform/scene/Control.hpp"

namespace game {

class CButton;
class CLabel;

class OptionRow : public platform::Control {
public:
    explicit OptionRow(std::string name = "OptionRow") : platform::Control(std::move(name)) {}
    const char* class_name() const override { return "OptionRow"; }

    /// The value button (child `value`), or nullptr.
    CButton* get_button() const;
    /// Shows the title and the value in force in the player's language.
    void refresh();

    std::string keytext;
    std::string option;

protected:
    void _ready() override;

private:
    void step_choice();
};

}  // namespace game
