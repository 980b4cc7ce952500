#pragma once
// CKeybindings: the actions of the game with their default keys (from the
// key-bindings file) and the player's bindings (in the save store), with each
// action's localised title. The titles also name the report categories. The
// actions' pad buttons are kept beside the keys, in `pad`.

#include <string>
#include <vector>

#include "game/input/PadBindings.hpp"
#include "platform/core/ConfigFile.hpp"
#include "platform/core/Variant.hpp"

namespace game {

class CKeybindings {
public:
    /// Reads the key-bindings file; stores the defaults on the first run, and mends the
    /// stored bindings of later runs (stored_bindings::load_or_mend).
    void setup();
    /// The action names in file order.
    std::vector<std::string> get_keybindings() const;
    /// The stored dictionary itself (action -> key names), not a copy.
    platform::Dictionary get_current_binds() const;
    /// The stored key list of an action (empty when it has none).
    platform::Array load_kb(const std::string& name) const;
    /// Signals keybind_changed, then stores the list in place and writes the save file.
    void save_kb(const std::string& name, platform::Array keys = platform::Array());
    /// Stores a copy of the defaults as the bindings; signals nothing.
    void reset_all();
    /// The first stored key of the action, upper-cased ("M", "ESCAPE"); "" when it has none.
    std::string get_keybind_string(const std::string& kb) const;
    /// The text with every "{action}" in it turned into that action's key as
    /// get_keybind_string gives it ("{cam_left}" becomes "A"), so a text names the keys
    /// the player has bound; an action without a key shows NO_KEY.
    std::string name_keys_in(const std::string& text) const;

    static constexpr const char* NO_KEY = "-";
    /// The action's title in the language in use.
    std::string get_kb_title(const std::string& name) const;

    const platform::ConfigFile* kb = nullptr;
    platform::Dictionary default_keys;
    /// The same actions' pad buttons.
    PadBindings pad;

};

}  // namespace game
