/*
 * Turns polls of the platform's keyboard, pad and mouse state into named actions. An action maps
 * to a list of key or button names, and each name is resolved to a code when polled. One-shot
 * polls record what they reported in pressed_once and pads_pressed_once; the update signal drops
 * the entries whose key or button is up, which arms them again. Polls of held keys leave no
 * record. Rebinding signals replace the lists of actions this object already has.
 */
#include "game/input/CInput.hpp"

#include <algorithm>

#include "game/core/GameContext.hpp"
#include "game/core/Program.hpp"
#include "game/input/CKeybindings.hpp"

namespace game {
// The key bindings are dereferenced here, so the game context must hold them before a CInput is
// made.
CInput::CInput() {
    auto& g = Game();
    g.update.connect(this, &CInput::forget_released_keys);
    g.input_change.connect(this, &CInput::on_input_change);
    g.keybind_changed.connect(this, &CInput::on_keybind_changed);
    g.keybinding->pad.changed.connect(this, &CInput::on_padbind_changed);
}

void CInput::load_default_actions() {
    for (const auto& [name, keys] : Game().keybinding->get_current_binds()) actions.set(name, keys);
    for (const auto& [name, buttons] : Game().keybinding->pad.get_current_binds()) pad_actions.set(name, buttons);
}

void CInput::load_action_from_section(const platform::ConfigFile& cfg, const std::string& section) {
    for (const auto& key : cfg.get_section_keys(section)) {
        platform::Variant v = cfg.get_value(section, key);
        // Values that are not arrays are skipped, leaving an action of that name as it was.
        if (v.is_array()) actions.set(key, v);
    }
}

bool CInput::key_pressed_once(const std::string& button) {
    // Most frames no key is down at all: no name needs looking up.
    if (!program().input().any_key_down_in_frame()) return false;
    const platform::KeyCode code = platform::key_code_from_name(button);
    // Another spelling of a key ("esc") is that key in this poll as in every other.
    // A key that went down and up again between two frames is still one press.
    if (code == platform::KEY_NONE || !program().input().is_key_down_in_frame(code)) return false;
    // An entry means this press was already reported and no update has yet seen the key up.
    if (pressed_once.count(button)) return false;
    // The press is consumed even while disabled, so it is not reported later.
    pressed_once[button] = code;
    return !is_disabled();
}

// Reads the state without recording it, so polling a held key does not use up its press for
// key_pressed_once.
bool CInput::key_pressed(const std::string& button) const {
    if (is_disabled()) return false;
    const platform::KeyCode code = platform::key_code_from_name(button);
    return code != platform::KEY_NONE && program().input().is_key_held(code);
}

// Same steps as key_pressed_once, with a record of its own, so a key and a pad button of the same
// name do not block each other.
bool CInput::pad_pressed_once(const std::string& button) {
    if (!program().input().any_pad_down_in_frame()) return false;
    const platform::PadButton code = platform::pad_button_from_name(button);
    if (code == platform::PAD_NONE || !program().input().is_pad_down_in_frame(code)) return false;
    if (pads_pressed_once.count(button)) return false;
    pads_pressed_once[button] = code;
    return !is_disabled();
}

bool CInput::pad_pressed(const std::string& button) const {
    if (is_disabled()) return false;
    const platform::PadButton code = platform::pad_button_from_name(button);
    return code != platform::PAD_NONE && program().input().is_pad_held(code);
}

namespace {
// A copy of the list's handle: a listener may rebind while it is polled.
platform::Array names_of(const platform::Dictionary& bindings, const std::string& action) {
    // A missing action or a value that is no array gives an empty list, so callers just loop zero
    // times.
    const platform::Variant* names = bindings.find(action);
    return names && names->is_array() ? names->as_array() : platform::Array();
}
}  // namespace

// Stops at the first name that reports. With keys "A" and "LEFT" going down in one frame, the
// first call returns true for "A" and leaves "LEFT" unrecorded, so a second call returns true for
// it.
bool CInput::action_just_pressed(const std::string& action) {
    const auto& input = program().input();
    if (!input.any_key_down_in_frame() && !input.any_pad_down_in_frame()) return false;
    for (const auto& k : names_of(actions, action))
        if (k.is_string() && key_pressed_once(k.as_string())) return true;
    for (const auto& b : names_of(pad_actions, action))
        if (b.is_string() && pad_pressed_once(b.as_string())) return true;
    return false;
}

// Ignores the results and does not stop early: the point is the record each poll leaves behind,
// which is made even while input is disabled.
void CInput::take_held_presses() {
    const auto& input = program().input();
    if (!input.any_key_down_in_frame() && !input.any_pad_down_in_frame()) return;
    for (const auto& [action, keys] : actions)
        for (const auto& k : keys.is_array() ? keys.as_array() : platform::Array())
            if (k.is_string()) key_pressed_once(k.as_string());
    for (const auto& [action, buttons] : pad_actions)
        for (const auto& b : buttons.is_array() ? buttons.as_array() : platform::Array())
            if (b.is_string()) pad_pressed_once(b.as_string());
}

bool CInput::action_pressed(const std::string& action) const {
    for (const auto& k : names_of(actions, action))
        if (k.is_string() && key_pressed(k.as_string())) return true;
    for (const auto& b : names_of(pad_actions, action))
        if (b.is_string() && pad_pressed(b.as_string())) return true;
    return false;
}

// Mouse buttons are read as platform actions named by number: button 1 is "mclick1".
bool CInput::mouse_pressed(int button) const {
    if (is_disabled()) return false;
    return program().input().is_action_held("mclick" + std::to_string(button));
}

// Nothing is recorded in this object, so a mouse poll takes no press away from a later one.
bool CInput::mouse_pressed_once(int button) const {
    if (is_disabled()) return false;
    return program().input().is_action_just_pressed("mclick" + std::to_string(button));
}

// Tests the stored codes, so names need no second lookup. A key still held keeps its entry and
// stays silent however many frames pass.
void CInput::forget_released_keys(double) {
    const auto& input = program().input();
    std::erase_if(pressed_once, [&](const auto& entry) { return !input.is_key_held(entry.second); });
    std::erase_if(pads_pressed_once, [&](const auto& entry) { return !input.is_pad_held(entry.second); });
}

// can_disable is consulted only when the signal arrives; clearing it later does not lift a gate
// already closed.
void CInput::on_input_change(bool state) {
    if (can_disable) input_disabled = state;
}

// Actions this object never loaded are ignored, so one set up with a few actions does not gain
// others through rebinding.
void CInput::on_keybind_changed(std::string action, platform::Array keys) {
    if (actions.has(action)) actions.set(action, keys);
}

void CInput::on_padbind_changed(std::string action, platform::Array buttons) {
    if (pad_actions.has(action)) pad_actions.set(action, buttons);
}

}  // namespace game
