#pragma once
// KeybindingsMenu: the popup "keybindings". It lists one KeybindRow per
// action, in the order of the key-bindings file, inside its scroll list
// (`list`), and its reset button (`CLabel2`) brings back every default key.

#include <string>
#include <utility>
#include <vector>

#include "platform/scene/Node2D.hpp"

namespace game {

class KeybindRow;

class KeybindingsMenu : public platform::Node2D {
public:
    /// Where a row sits in its holder, from its layout position.
    static inline const platform::Vector2 ROW_OFFSET{104.0, 8.0};

    explicit KeybindingsMenu(std::string name = "KeybindingsMenu") : platform::Node2D(std::move(name)) {}
    const char* class_name() const override { return "KeybindingsMenu"; }

    /// Stores the default bindings and shows them in every row; signals no change.
    void reset_keybindings();

    /// Action name -> its row, in the order of the key-bindings file.
    std::vector<std::pair<std::string, KeybindRow*>> keybindings;

protected:
    void _ready() override;
};

}  // namespace game
