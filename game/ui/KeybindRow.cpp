#include "game/ui/KeybindRow.hpp"

#include <cmath>

#include "game/core/GameContext.hpp"
#include "game/core/Program.hpp"
#include "game/core/TextStore.hpp"
#include "game/input/CKeybindings.hpp"
#include "game/ui/CButton.hpp"
#include "game/ui/CLabel.hpp"
#include "platform/core/Log.hpp"
#include "platform/input/InputState.hpp"
#include "platform/input/Keys.hpp"
#include "platform/input/PadButtons.hpp"
#include "platform/scene/SceneTree.hpp"
#include "platform/scene/Task.hpp"

namespace game {
namespace {
constexpr const char* KB_TAG = "_kb";
constexpr double BLINK_RATE = 6.0;  // radians per second of the waiting frame's pulse
constexpr double WAIT_MARGIN = 6.0;  // how far the waiting frame stands out around its button

platform::Task reopen_gate_later() {
    // The game context owns the wait: closing the popup right after a key was taken must
    // not leave the gate shut for the rest of the run.
    co_await platform::wait(&Game(), KeybindRow::GATE_REOPEN_DELAY);
    Game().enable_input();
}
}  // namespace

CLabel* KeybindRow::get_title_label() const { return get_node_as<CLabel>("left/CLabel"); }

CButton* KeybindRow::get_key_button() const { return get_node_as<CButton>("right/k1"); }

CButton* KeybindRow::get_pad_button() const { return get_node_as<CButton>("right/p1"); }

void KeybindRow::set_title(const std::string& key, const std::string& code) {
    if (CLabel* l = get_title_label()) l->set_text(key);
    title_code = code;
}

void KeybindRow::reset_text() {
    if (CButton* b = get_key_button()) b->set_text("");
}

platform::Array KeybindRow::get_array_of_keys() const {
    platform::Array keys;
    if (CButton* b = get_key_button(); b && !b->get_text().empty()) keys.push_back(b->get_text());
    return keys;
}

void KeybindRow::_update_keys(const platform::Array& arr) {
    if (arr.empty()) return;
    if (CButton* b = get_key_button()) b->set_text(arr[0].to_string());
}

void KeybindRow::_update_pad(const platform::Array& arr) {
    pad_button = arr.empty() ? "" : arr[0].to_string();
    if (CButton* p = get_pad_button()) p->set_text(pad_button.empty() ? "" : TextParser().get_text("pad_" + pad_button));
}

void KeybindRow::save_pad() {
    platform::Array buttons;
    if (!pad_button.empty()) buttons.push_back(pad_button);
    Game().keybinding->pad.save(title_code, buttons);
}

void KeybindRow::save_kb() {
    Game().keybinding->save_kb(title_code, get_array_of_keys());
    _update_keys(Game().keybinding->load_kb(title_code));
}

std::vector<KeybindRow*> KeybindRow::get_kbs_that_have_key(const std::string& key) const {
    std::vector<KeybindRow*> out;
    if (!tree()) return out;
    auto holds = [&key](const platform::Array& keys) {
        for (const auto& k : keys)
            if (k.is_string() && platform::names_same_key(k.as_string(), key)) return true;
        return false;
    };
    for (platform::Node* n : tree()->get_nodes_in_group(KB_TAG)) {
        auto* row = dynamic_cast<KeybindRow*>(n);
        // A row shows one key, but a default list may hold more ("a", "left"); a key no
        // row shows would otherwise stay on its old action and fire both.
        if (row && (holds(row->get_array_of_keys()) || holds(Game().keybinding->load_kb(row->title_code))))
            out.push_back(row);
    }
    return out;
}

void KeybindRow::erase_key_in_kb(const std::string& key) {
    if (CButton* b = get_key_button(); b && platform::names_same_key(b->get_text(), key)) b->set_text("");
    Game().keybinding->save_kb(title_code, get_array_of_keys());
}

void KeybindRow::_enter_tree() { add_to_group(KB_TAG); }

void KeybindRow::_ready() {
    CButton* k1 = get_key_button();
    if (!k1 || !get_title_label()) {
        platform::log::error("a key-binding row's layout lacks left/CLabel or right/k1");
        return;
    }
    k1->clicked.connect(lifetime(), [this, k1] { on_key_button(k1); });
    if (CButton* p1 = get_pad_button())
        p1->clicked.connect(lifetime(), [this] { on_pad_button(); });
    else
        platform::log::error("a key-binding row's layout lacks right/p1");
}

void KeybindRow::_exit_tree() {
    // A row dropped while it waits saves nothing, but must not keep the gate shut.
    if (pointed || pointed_pad) Game().enable_input();
    pointed = false;
    pointed_kb = nullptr;
    pointed_pad = false;
}

void KeybindRow::on_key_button(CButton* button) {
    if (pointed || pointed_pad) return;
    pointed = true;
    pointed_kb = button;
    wait_blink_ = 0.0;
    // With the gate shut the key the player presses next fires no action and no other
    // button can be clicked until it has been taken.
    Game().disable_input();
}

void KeybindRow::on_pad_button() {
    if (pointed || pointed_pad) return;
    pointed_pad = true;
    wait_blink_ = 0.0;
    Game().disable_input();
}

void KeybindRow::_process(double delta) {
    const auto& input = program().input();
    if (pointed) {
        // The first key event is taken, a release too: a key held while the key button
        // was clicked is bound when it comes up.
        for (platform::KeyCode code : input.key_events_this_frame()) {
            const std::string key = platform::key_name_from_code(code);
            if (key.empty()) continue;  // a key the platform has no name for cannot be stored
            capture(key);
            break;
        }
        if (pointed && !input.pads_pressed_this_frame().empty()) stop_waiting();
    } else if (pointed_pad) {
        for (platform::PadButton b : input.pads_pressed_this_frame()) {
            const std::string name = platform::pad_button_name(b);
            if (name.empty()) continue;
            capture_pad(name);
            break;
        }
        if (pointed_pad && !input.keys_pressed_this_frame().empty()) stop_waiting();
    }
    show_waiting(delta);
}

void KeybindRow::capture_pad(const std::string& button) {
    auto& pads = Game().keybinding->pad;
    // One button, one action: it leaves every other action that had it.
    for (const std::string& action : pads.actions_with(button)) {
        platform::Array rest;
        for (const auto& b : pads.load(action))
            if (b.to_string() != button) rest.push_back(b);
        pads.save(action, rest);
    }
    if (tree())
        for (platform::Node* n : tree()->get_nodes_in_group(KB_TAG))
            if (auto* row = dynamic_cast<KeybindRow*>(n); row && row != this)
                row->_update_pad(pads.load(row->title_code));
    _update_pad(platform::Array{button});
    save_pad();
    pointed_pad = false;
    reopen_gate_later();
}

void KeybindRow::stop_waiting() {
    pointed = false;
    pointed_kb = nullptr;
    pointed_pad = false;
    reopen_gate_later();
}

void KeybindRow::capture(const std::string& key) {
    for (KeybindRow* row : get_kbs_that_have_key(key)) row->erase_key_in_kb(key);
    if (pointed_kb) pointed_kb->set_text(key);
    save_kb();
    pointed = false;
    pointed_kb = nullptr;
    reopen_gate_later();
}

void KeybindRow::show_waiting(double delta) {
    auto* frame = get_node_as<platform::Control>("right/wait");
    if (!frame) return;
    frame->visible = pointed || pointed_pad;
    if (!frame->visible) return;
    // The frame stands behind the button that waits.
    if (CButton* waiting = pointed_pad ? get_pad_button() : pointed_kb) {
        frame->position = waiting->position - platform::Vector2(WAIT_MARGIN, WAIT_MARGIN);
        frame->size = waiting->size + platform::Vector2(2 * WAIT_MARGIN, 2 * WAIT_MARGIN);
    }
    wait_blink_ += delta;
    frame->modulate.a = 0.55 + 0.45 * std::sin(wait_blink_ * BLINK_RATE);
}

}  // namespace game
