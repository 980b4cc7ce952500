#pragma once
// PadBindings: the pad buttons of the game's actions, beside their keys. The
// defaults come from the key-bindings file's section "pad" (an action it does
// not name has no button); the player's choice is kept in the save store as
// "game"/"pad_bindings", a dictionary from action to a list of pad button
// names. A save from before pads lacks it, or an action in it: those take
// their default buttons, and the keys stored beside them stay as they are.

#include <string>
#include <vector>

#include "platform/core/ConfigFile.hpp"
#include "platform/core/Signal.hpp"
#include "platform/core/Variant.hpp"

namespace game {

class PadBindings {
public:
    /// Reads the defaults of `actions` from kb (null: none) and mends the stored lists.
    void setup(const platform::ConfigFile* kb, const std::vector<std::string>& actions);
    /// The stored dictionary (action -> pad button names).
    platform::Dictionary get_current_binds() const;
    /// The stored button list of an action (empty when it has none).
    platform::Array load(const std::string& action) const;
    /// Signals changed, then stores the list and writes the save file.
    void save(const std::string& action, platform::Array buttons);
    /// Stores a copy of the defaults and signals every action's list.
    void reset_all();
    /// The first stored button of the action ("a", "dpleft"); "" when it has none.
    std::string get_button_string(const std::string& action) const;
    /// Every action whose stored list holds that button.
    std::vector<std::string> actions_with(const std::string& button) const;

    platform::Dictionary default_buttons;
    /// An action's buttons changed (action, its new list).
    platform::Signal<std::string, platform::Array> changed;
};

}  // namespace game
