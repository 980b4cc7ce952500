#include "game/screens/MapSettingRow.hpp"

#include <limits>

#include "game/core/GameContext.hpp"
#include "game/core/Program.hpp"
#include "game/core/TextStore.hpp"
#include "game/shift/MapSettings.hpp"
#include "game/ui/CButton.hpp"
#include "game/ui/CLabel.hpp"
#include "platform/core/Log.hpp"
#include "platform/input/Keys.hpp"
#include "platform/nodes/ColorRect.hpp"
#include "platform/nodes/LineEdit.hpp"

namespace game {

namespace {
// Frees a part the row does not use: at once while the row is still being built, at the end of
// the frame once it is in the tree.
void drop(platform::Node* part) {
    if (!part) return;
    if (part->is_inside_tree())
        part->queue_free();
    else if (platform::Node* parent = part->parent())
        parent->remove_child(part);
}
}  // namespace

void MapSettingRow::find_parts() {
    if (value_rect) return;
    value_rect = get_node_as<platform::ColorRect>("value/ColorRect");
    edit = get_node_as<platform::LineEdit>("value/ColorRect/LineEdit");
    toggle = get_node_as<CButton>("value/ColorRect/CButton");
    value_label = get_node_as<CLabel>("value/ColorRect/CLabel");
    if (!value_rect || !edit || !toggle || !value_label)
        platform::log::error("pm_map_setting lacks part of its value frame");
}

void MapSettingRow::set_title(const std::string& text) {
    if (auto* title = get_node_as<CLabel>("title/ColorRect/CLabel"))
        title->set_text(text);
    else
        platform::log::error("pm_map_setting lacks its title label");
}

void MapSettingRow::set_setting(const std::string& s) {
    find_parts();
    setting = s;
    const platform::Variant current = Game().map_settings->get_setting(s);
    if (!current.is_bool()) is_boolean = false;
    if (is_boolean) {
        drop(edit);
        edit = nullptr;
        if (toggle) toggle->clicked.connect(this, &MapSettingRow::on_toggle);
        // Without a text field the word on or off takes the whole value frame.
        if (value_label && value_rect) {
            value_label->position = {0, 0};
            value_label->size = value_rect->size;
        }
        value = current.to_bool();
    } else {
        if (edit) {
            edit->text_changed.connect(this, &MapSettingRow::on_text_changed);
            edit->text_entered.connect(this, &MapSettingRow::on_text_entered);
            edit->focus_entered.connect(this, &MapSettingRow::on_focus_entered);
            edit->focus_exited.connect(this, &MapSettingRow::on_focus_exited);
        }
        drop(toggle);
        toggle = nullptr;
        value = current.to_int();
    }
    if (value_rect) value_rect->color = color_normal;
}

std::int64_t MapSettingRow::text_to_int(const std::string& text) {
    constexpr std::int64_t most = std::numeric_limits<std::int64_t>::max();
    std::int64_t n = 0;
    bool negative = false;
    bool nonzero = false;
    for (char c : text) {
        if (c == '.') break;
        if (c >= '0' && c <= '9') {
            const int d = c - '0';
            if (d != 0) nonzero = true;
            // A long run of digits stays at the largest number instead of wrapping round.
            n = n > (most - d) / 10 ? most : n * 10 + d;
        } else if (c == '-' && !nonzero) {
            negative = true;
        }
    }
    return negative ? -n : n;
}

std::int64_t MapSettingRow::limit(std::int64_t v) const {
    const auto [lo, hi] = Game().map_settings->get_minmax_setting(setting);
    if (v > hi) v = hi;
    if (v < lo) v = lo;
    return v;
}

std::string MapSettingRow::value_text() const {
    if (is_boolean) return TextParser().get_text(value.to_bool() ? "option_on" : "option_off");
    return std::to_string(value.to_int());
}

void MapSettingRow::set_value(std::int64_t v) {
    value = limit(v);
    Game().map_settings->change_setting(setting, value);
}

void MapSettingRow::_process(double) {
    // Read from the keyboard itself: the gate is closed while the field is being typed into.
    static const platform::KeyCode backspace = platform::key_code_from_name("backspace");
    if (!is_boolean && edit && edit->has_focus() && program().input().is_key_held(backspace)) {
        edit->set_text("");
        set_value(0);
    }
    if (value_label) value_label->set_text(value_text());
    if (is_boolean) show_toggle_state();
}

// On and Off must read apart at a glance, not by their words alone: On is lit green on a
// green frame, Off is grey on black.
void MapSettingRow::show_toggle_state() {
    const bool on = value.to_bool();
    if (value_label) value_label->font_color = on ? platform::Color(0.55, 1.0, 0.6, 1.0) : platform::Color(0.42, 0.47, 0.44, 1.0);
    if (value_rect) value_rect->color = on ? platform::Color(0.08, 0.3, 0.12, 1.0) : color_normal;
}

void MapSettingRow::on_toggle() {
    value = !value.to_bool();
    Game().map_settings->change_setting(setting, value);
}

void MapSettingRow::on_text_changed(std::string text) { set_value(text_to_int(text)); }

void MapSettingRow::on_text_entered(std::string) { confirm(); }

void MapSettingRow::on_focus_entered() {
    if (value_rect) value_rect->color = color_focus;
    Game().disable_input();
}

// Leaving the field any way (a click elsewhere, Escape, a button) confirms it as Enter does:
// a gate left closed would freeze the whole setup.
void MapSettingRow::on_focus_exited() { confirm(); }

void MapSettingRow::confirm() {
    Game().enable_input();
    if (value_rect) value_rect->color = color_normal;
    // The field now shows the number that will be used, not what was typed; still focused
    // (after Enter), it is selected, so the next number typed replaces it.
    if (!edit) return;
    edit->set_text(std::to_string(value.to_int()));
    if (edit->has_focus()) edit->select_all();
}

}  // namespace game
