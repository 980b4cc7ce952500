/*
 * Joins the default keys from the data file with the player's bindings in the save store. Setup
 * reads the defaults, hands the same action names to the pad bindings, then settles the stored
 * keys against the defaults. Later reads go to the store each time, so a saved change shows at
 * once in key names and in texts with placeholders.
 */
#include "game/input/CKeybindings.hpp"

#include <cctype>

#include "game/core/GameContext.hpp"
#include "game/core/Program.hpp"
#include "game/core/SaveStore.hpp"
#include "game/core/TextStore.hpp"
#include "game/input/StoredBindings.hpp"
#include "platform/input/Keys.hpp"

namespace game {

namespace {
// A name the key table knows, in any case or spelling ("esc", "ESCAPE").
bool is_key_name(const std::string& name) { return platform::key_code_from_name(name) != platform::KEY_NONE; }
}  // namespace

void CKeybindings::setup() {
    // Points into the text store, whose files must be loaded before this; with a null result there
    // are no default actions.
    kb = TextParser().get_cfg("keybindings");
    default_keys.clear();
    if (kb)
        for (const auto& action : kb->get_section_keys("keys"))
            default_keys.set(action, kb->get_value("keys", action));
    // Needs default_keys filled, since get_keybindings takes the action names from it.
    pad.setup(kb, get_keybindings());
    stored_bindings::load_or_mend("keybindings", default_keys, is_key_name, "key");
}

std::vector<std::string> CKeybindings::get_keybindings() const { return default_keys.keys(); }

platform::Dictionary CKeybindings::get_current_binds() const { return stored_bindings::get("keybindings"); }

platform::Array CKeybindings::load_kb(const std::string& name) const {
    platform::Variant v = get_current_binds().get(name);
    return v.is_array() ? v.as_array() : platform::Array();
}

void CKeybindings::save_kb(const std::string& name, platform::Array keys) {
    Game().keybind_changed.emit(name, keys);
    // This is the stored dictionary itself, so set changes the save's value and save_all only has
    // to write it. Listeners were signalled before that and must use the list they were passed.
    platform::Dictionary stored = get_current_binds();
    stored.set(name, keys);
    GameSaver().save_all();
}

// The copy keeps the defaults intact: save_kb edits the stored dictionary in place and would
// otherwise change default_keys too.
void CKeybindings::reset_all() { GameSaver().save_value("game", "keybindings", default_keys.duplicate()); }

std::string CKeybindings::get_keybind_string(const std::string& kbname) const {
    platform::Array keys = load_kb(kbname);
    if (keys.empty() || !keys[0].is_string()) return "";
    std::string name = keys[0].as_string();
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return name;
}

// `from` marks the first character not yet copied. With cam_left bound to "A", "Use {cam_left} or
// {other}" becomes "Use A or {other}" when other is no action.
std::string CKeybindings::name_keys_in(const std::string& text) const {
    std::string out;
    std::size_t from = 0;
    for (std::size_t open = text.find('{'); open != std::string::npos; open = text.find('{', from)) {
        const std::size_t close = text.find('}', open);
        // An opening brace without a closing one ends the search; the return copies the rest
        // unchanged.
        if (close == std::string::npos) break;
        const std::string action = text.substr(open + 1, close - open - 1);
        // Only an action of the game is a key's place; other braces stay as written.
        if (!default_keys.has(action)) {
            out += text.substr(from, close + 1 - from);
            from = close + 1;
            continue;
        }
        const std::string key = get_keybind_string(action);
        out += text.substr(from, open - from) + (key.empty() ? NO_KEY : key);
        from = close + 1;
    }
    return out + text.substr(from);
}

std::string CKeybindings::get_kb_title(const std::string& name) const {
    // The file gives a text key, not the title; the title comes from the text file in the current
    // language.
    platform::Variant key = kb ? kb->get_value("keys_text", name) : platform::Variant();
    return TextParser().get_text(key.to_string());
}

}  // namespace game
