#include "game/ui/KeybindRow.hpp"

#include <algorithm>
#include <cmath>
#include <functional>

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

// A row's keys or pad buttons on its button, each by its shown name: "a, left".
std::string joined(const platform::Array& names, const std::function<std::string(const std::string&)>& shown) {
    std::string out;
    for (const auto& n : names) out += (out.empty() ? "" : ", ") + shown(n.to_string());
    return out;
}

// The list with `name` taken off when it holds it (in any spelling of the same key), else
// with `name` added at its end.
platform::Array toggled(const platform::Array& list, const std::string& name,
                        const std::function<bool(const std::string&, const std::string&)>& same) {
    platform::Array out;
    bool had = false;
    for (const auto& n : list) {
        if (same(n.to_string(), name))
            had = true;
        else
            out.push_back(n);
    }
    if (!had) out.push_back(name);
    return out;
}

bool same_pad_button(const std::string& a, const std::string& b) { return a == b; }

// A caption wider than its button ("r, space, escape") gets a smaller font, down to a size
// still read at a glance, and then a second line; full_size is the layout's.
void fit_caption(CButton& button, int full_size) {
    constexpr int SMALLEST = 24;
    constexpr int SMALLEST_WRAPPED = 16;
    constexpr double PADDING = 12.0;
    CLabel* label = button.label;
    if (!label) return;
    label->size = button.size;
    auto fits = [&](int size, bool wrapped) {
        label->font_size = size;
        label->autowrap = wrapped;
        double widest = 0.0;
        for (const auto& line : label->lines()) widest = std::max(widest, line.width);
        return widest <= button.size.x - PADDING && label->text_height(label->lines().size()) <= button.size.y;
    };
    int size = full_size;
    while (size > SMALLEST && !fits(size, false)) size -= 2;
    if (!fits(size, false))
        while (size > SMALLEST_WRAPPED && !fits(size, true)) size -= 2;
    // The button gives its label its size when it enters the tree.
    button.font_size = size;
}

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

void KeybindRow::reset_text() { _update_keys({}); }

void KeybindRow::_update_keys(const platform::Array& arr) {
    keys = arr;
    CButton* b = get_key_button();
    if (!b) return;
    if (key_font_size_ == 0) key_font_size_ = b->font_size;
    b->set_text(joined(keys, [](const std::string& key) { return key; }));
    fit_caption(*b, key_font_size_);
}

void KeybindRow::_update_pad(const platform::Array& arr) {
    pad_buttons = arr;
    CButton* p = get_pad_button();
    if (!p) return;
    if (pad_font_size_ == 0) pad_font_size_ = p->font_size;
    p->set_text(joined(pad_buttons, [](const std::string& button) { return TextParser().get_text("pad_" + button); }));
    fit_caption(*p, pad_font_size_);
}

void KeybindRow::save_pad() { Game().keybinding->pad.save(title_code, pad_buttons); }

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
    platform::Array rest;
    for (const auto& k : keys)
        if (!platform::names_same_key(k.to_string(), key)) rest.push_back(k);
    _update_keys(rest);
    Game().keybinding->save_kb(title_code, keys);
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
    _update_pad(toggled(pad_buttons, button, same_pad_button));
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
    const platform::Array bound = toggled(keys, key, platform::names_same_key);
    for (KeybindRow* row : get_kbs_that_have_key(key)) row->erase_key_in_kb(key);
    _update_keys(bound);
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
