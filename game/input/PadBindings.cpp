#include "game/input/PadBindings.hpp"

#include "game/core/Program.hpp"
#include "game/core/SaveStore.hpp"
#include "game/core/SavedValues.hpp"
#include "platform/input/PadButtons.hpp"

namespace game {
namespace {
constexpr const char* SECTION = "game";
constexpr const char* KEY = "pad_bindings";

bool is_button_list(const platform::Variant& buttons) {
    if (!buttons.is_array()) return false;
    for (const auto& b : buttons.as_array())
        if (!b.is_string() || platform::pad_button_from_name(b.as_string()) == platform::PAD_NONE) return false;
    return true;
}
}  // namespace

void PadBindings::setup(const platform::ConfigFile* kb, const std::vector<std::string>& actions) {
    default_buttons.clear();
    for (const auto& action : actions) {
        const platform::Variant v = kb ? kb->get_value("pad", action) : platform::Variant();
        default_buttons.set(action, v.is_array() ? v : platform::Variant(platform::Array()));
    }
    const platform::Variant stored = GameSaver().get_value(SECTION, KEY);
    if (stored.is_null()) {
        // A first run, or a save from before pads: nothing the player chose is lost.
        GameSaver().save_value(SECTION, KEY, default_buttons.duplicate());
        return;
    }
    if (!stored.is_dictionary()) {
        saved::warn_unusable("game/pad_bindings", stored, "a dictionary of pad button lists");
        GameSaver().save_value(SECTION, KEY, default_buttons.duplicate());
        return;
    }
    mend_stored();
}

void PadBindings::mend_stored() {
    platform::Dictionary stored = get_current_binds();
    bool changed_any = false;
    for (const auto& [action, buttons] : default_buttons) {
        const platform::Variant* mine = stored.find(action);
        if (mine && is_button_list(*mine)) continue;
        if (mine) saved::warn_unusable("game/pad_bindings/" + action, *mine, "a list of pad button names");
        stored.set(action, buttons.duplicate());
        changed_any = true;
    }
    if (changed_any) GameSaver().save_all();
}

platform::Dictionary PadBindings::get_current_binds() const {
    platform::Variant v = GameSaver().get_value(SECTION, KEY);
    return v.is_dictionary() ? v.as_dictionary() : platform::Dictionary();
}

platform::Array PadBindings::load(const std::string& action) const {
    platform::Variant v = get_current_binds().get(action);
    return v.is_array() ? v.as_array() : platform::Array();
}

void PadBindings::save(const std::string& action, platform::Array buttons) {
    changed.emit(action, buttons);
    platform::Dictionary stored = get_current_binds();
    stored.set(action, buttons);
    GameSaver().save_all();
}

void PadBindings::reset_all() {
    GameSaver().save_value(SECTION, KEY, default_buttons.duplicate());
    for (const auto& action : default_buttons.keys()) changed.emit(action, load(action));
}

std::string PadBindings::get_button_string(const std::string& action) const {
    platform::Array buttons = load(action);
    return buttons.empty() || !buttons[0].is_string() ? "" : buttons[0].as_string();
}

std::vector<std::string> PadBindings::actions_with(const std::string& button) const {
    std::vector<std::string> out;
    for (const auto& [action, buttons] : get_current_binds()) {
        if (!buttons.is_array()) continue;
        for (const auto& b : buttons.as_array())
            if (b.is_string() && b.as_string() == button) {
                out.push_back(action);
                break;
            }
    }
    return out;
}

}  // namespace game
