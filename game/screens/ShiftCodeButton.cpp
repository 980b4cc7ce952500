/*
 * Encodes the current shift and its rules once, when the button enters the tree, and keeps the
 * code, so a click copies exactly the code on display.
 */
#include "game/screens/ShiftCodeButton.hpp"

#include "game/content/LocationLoader.hpp"
#include "game/core/GameContext.hpp"
#include "game/core/Program.hpp"
#include "game/core/TextStore.hpp"
#include "game/shift/MapSettings.hpp"
#include "game/shift/ShiftCode.hpp"
#include "platform/core/Trace.hpp"

namespace game {

ShiftCodeButton::ShiftCodeButton() {
    set_name("ShiftCodeButton");
    disable_textkey = true;
    clicked.connect(lifetime(), [this] { copy(); });
}

void ShiftCodeButton::_enter_tree() {
    code_ = ShiftCode::encode(Game().location_loader->current_shift(), *Game().map_settings);
    start_text = TextParser().get_text("rs_shift_code") + code_;
    // Runs last, so the text with the code is already in place for the base class's own entry
    // work.
    CButton::_enter_tree();
}

void ShiftCodeButton::copy() {
    program().os().set_clipboard_text(code_);
    set_text(TextParser().get_text("rs_code_copied") + code_);
    platform::trace::event("code_copied", {{"code", code_}});
}

}  // namespace game
