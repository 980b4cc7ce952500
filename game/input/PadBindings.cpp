/*
 * Keeps the pad buttons of each action, with defaults from the data file and the player's choice
 * in the save store. Setup takes its action names from the key bindings, so both cover the same
 * actions. Changes go out through the `changed` signal, which CInput uses to refresh its own
 * lists.
 */
#include "game/input/PadBindings.hpp"

#include "game/core/Program.hpp"
#include "game/core/SaveStore.hpp"
#include "game/input/StoredBindings.hpp"
#include "platform/input/PadButtons.hpp"

namespace game {
namespace {
constexpr const char* KEY = "pad_bindings";

bool is_pad_button_name(const std::string& name) { return platform::pad_button_from_name(name) != platform::PAD_NONE; }
}  // namespace

void PadBindings::setup(const platform::ConfigFile* kb, const std::vector<std::string>& actions) {
    default_buttons.clear();
    for (const auto& action : actions) {
        const platform::Variant v = kb ? kb->get_value("pad", action) : platform::Variant();
        // An action without a button list gets an empty one, so every action has an entry and
        // reset_all signals them all.
        default_buttons.set(action, v.is_array() ? v : platform::Variant(platform::Array()));
    }
    // A save from before pads has none: nothing the player chose is lost.
    stored_bindings::load_or_mend(KEY, default_buttons, is_pad_button_name, "pad button");
}

platform::Dictionary PadBindings::get_current_binds() const { return stored_bindings::get(KEY); }

platform::Array PadBindings::load(const std::string& action) const {
    platform::Variant v = get_current_binds().get(action);
    return v.is_array() ? v.as_array() : platform::Array();
}

void PadBindings::save(const std::string& action, platform::Array buttons) {
    // Signalled before the store changes: a listener that calls load here still gets the old list.
    changed.emit(action, buttons);
    platform::Dictionary stored = get_current_binds();
    stored.set(action, buttons);
    GameSaver().save_all();
}

void PadBindings::reset_all() {
    // Stored before signalling, because load below reads the new lists back from the store. The
    // copy keeps later in-place saves away from default_buttons.
    GameSaver().save_value("game", KEY, default_buttons.duplicate());
    for (const auto& action : default_buttons.keys()) changed.emit(action, load(action));
}

std::string PadBindings::get_button_string(const std::string& action) const {
    platform::Array buttons = load(action);
    return buttons.empty() || !buttons[0].is_string() ? "" : buttons[0].as_string();
}

// Compares names exactly as stored, so another spelling of the same button does not match.
std::vector<std::string> PadBindings::actions_with(const std::string& button) const {
    std::vector<std::string> out;
    for (const auto& [action, buttons] : get_current_binds()) {
        if (!buttons.is_array()) continue;
        for (const auto& b : buttons.as_array())
            if (b.is_string() && b.as_string() == button) {
                out.push_back(action);
                // One match is enough; an action that lists the button twice is still returned
                // once.
                break;
            }
    }
    return out;
}

}  // namespace game
