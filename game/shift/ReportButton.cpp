#include "game/shift/ReportButton.hpp"

#include "game/anomaly/CAnomalySystem.hpp"
#include "game/core/GameContext.hpp"
#include "game/core/Program.hpp"
#include "game/input/CInput.hpp"
#include "game/input/CKeybindings.hpp"
#include "game/ui/CButton.hpp"
#include "game/ui/CLabel.hpp"
#include "platform/nodes/ColorRect.hpp"

namespace game {

CButton* ReportButton::get_button() const { return dynamic_cast<CButton*>(find_child("button")); }

void ReportButton::_enter_tree() {
    const bool android = Game().ANDROID;
    const platform::Vector2 sz = android ? SIZE_ANDROID : SIZE_PC;
    custom_minimum_size = sz;
    size = sz;
    if (auto* bg = dynamic_cast<platform::Control*>(find_child("bg"))) {
        bg->custom_minimum_size = sz;
        bg->size = sz;
    }
    CButton* b = get_button();
    if (!b) return;
    b->custom_minimum_size = sz;
    b->size = sz;
    std::string text = Game().anomaly_system->get_category_string(_title);
    // An action left without a key (its key taken by another) shows no empty brackets.
    const std::string key = android ? "" : Game().keybinding->get_keybind_string(_keybind);
    if (!key.empty()) text += " (" + key + ")";
    // A long key's name ("(ESCAPE)") or a long category's name is drawn smaller to stay inside.
    b->font_size = CLabel::size_to_fit(b->font_name, text, android ? FONT_ANDROID : FONT_PC, sz.x - 2 * TEXT_MARGIN);
    b->label->font_size = b->font_size;
    b->disable_textkey = true;
    b->start_text = text;
    b->set_text(text);
}

void ReportButton::_process(double) {
    if (_keybind.empty()) return;
    if (Game().main_input->action_just_pressed(_keybind))
        if (CButton* b = get_button()) b->press();
}

}  // namespace game
