#include "game/input/CKeybindings.hpp"

#include "game/core/GameContext.hpp"
#include "game/core/Program.hpp"
#include "game/core/SaveStore.hpp"
#include "game/core/SavedValues.hpp"
#include "game/core/TextStore.hpp"
#include "platform/input/Keys.hpp"

namespace game {

namespace {
// A list of names the key table knows, in any case or spelling ("esc", "ESCAPE").
bool is_key_list(const platform::Variant& keys) {
    if (!keys.is_array()) return false;
    for (const auto& k : keys.as_array())
        if (!k.is_string() || platform::key_code_from_name(k.as_string()) == platform::KEY_NONE) return false;
    return true;
}
}  // namespace

void CKeybindings::setup() {
    kb = TextParser().get_cfg("keybindings");
    default_keys.clear();
    if (kb)
        for (const auto& action : kb->get_section_keys("keys"))
            default_keys.set(action, kb->get_value("keys", action));
    pad.setup(kb, get_keybindings());
    const platform::Variant stored = GameSaver().get_value("game", "keybindings");
    if (stored.is_dictionary()) {
        mend_stored_binds();
        return;
    }
    if (!stored.is_null()) saved::warn_unusable("game/keybindings", stored, "a dictionary of key lists");
    reset_all();
}

void CKeybindings::mend_stored_binds() {
    platform::Dictionary stored = get_current_binds();
    bool changed = false;
    for (const auto& [action, keys] : default_keys) {
        const platform::Variant* mine = stored.find(action);
        // An action an older save never stored (a newer game brought it), or stored as
        // anything but key names, would never fire: it takes its default keys.
        if (mine && is_key_list(*mine)) continue;
        if (mine) saved::warn_unusable("game/keybindings/" + action, *mine, "a list of key names");
        stored.set(action, keys.duplicate());
        changed = true;
    }
    if (changed) GameSaver().save_all();
}

std::vector<std::string> CKeybindings::get_keybindings() const { return default_keys.keys(); }

platform::Dictionary CKeybindings::get_current_binds() const {
    platform::Variant v = GameSaver().get_value("game", "keybindings");
    return v.is_dictionary() ? v.as_dictionary() : platform::Dictionary();
}

platform::Array CKeybindings::load_kb(const std::string& name) const {
    platform::Variant v = get_current_binds().get(name);
    return v.is_array() ? v.as_array() : platform::Array();
}

void CKeybindings::save_kb(const std::string& name, platform::Array keys) {
    Game().keybind_changed.emit(name, keys);
    platform::Dictionary stored = get_current_binds();
    stored.set(name, keys);
    GameSaver().save_all();
}

void CKeybindings::reset_all() { GameSaver().save_value("game", "keybindings", default_keys.duplicate()); }

std::string CKeybindings::get_keybind_string(const std::string& kbname) const {
    platform::Array keys = load_kb(kbname);
    if (keys.empty() || !keys[0].is_string()) return "";
    // As the bindings file and the Controls editor write it ("q", "escape"): one spelling
    // of a key wherever the player reads it.
    return keys[0].as_string();
}

std::string CKeybindings::get_kb_title(const std::string& name) const {
    platform::Variant key = kb ? kb->get_value("keys_text", name) : platform::Variant();
    return TextParser().get_text(key.to_string());
}

}  // namespace game
