/*
 * Checks a typed shift code while it is being entered and again when the shift is about to start.
 * Both paths use the same decode, against the rules and the map list in force at that moment, and
 * report through one note. They differ in strictness: typing stays silent about a code that is too
 * short, while read() reports it.
 */
#include "game/screens/ShiftCodeField.hpp"

#include "game/content/LocationLoader.hpp"
#include "game/core/GameContext.hpp"
#include "game/core/Program.hpp"
#include "game/core/TextStore.hpp"
#include "game/shift/MapSettings.hpp"
#include "game/ui/CLabel.hpp"
#include "platform/core/Log.hpp"
#include "platform/nodes/LineEdit.hpp"

namespace game {
namespace {

const platform::Color NOTE_OK{0.55, 1.0, 0.6, 1.0};
const platform::Color NOTE_FAULT{1.0, 0.55, 0.4, 1.0};

ShiftCode::Decoded decode(const std::string& text) {
    return ShiftCode::decode(text, *Game().map_settings, Game().location_loader->get_maps());
}

}  // namespace

void ShiftCodeField::_ready() {
    edit_ = get_node_as<platform::LineEdit>("edit");
    note_ = get_node_as<CLabel>("note");
    if (!edit_ || !note_) {
        platform::log::error("the shift setup's code field lacks its edit or its note");
        return;
    }
    edit_->placeholder = TextParser().get_text("setup_code_hint");
    // Typed or pasted, the field keeps only what a code may hold: a line break or a stray
    // character of a copied code stays out.
    edit_->accepts = ShiftCode::may_hold;
    edit_->text_changed.connect(lifetime(), [this](std::string text) { on_text_changed(text); });
    show_note("", false);
}

// Spaces and hyphens alone count as nothing typed, so "- -" is an empty field. A field whose edit
// is absent is empty too.
bool ShiftCodeField::has_code() const {
    return edit_ && edit_->text().find_first_not_of(" -") != std::string::npos;
}

// None has two meanings: nothing was typed, or the code is wrong. has_code() tells them apart.
std::optional<ShiftSpec> ShiftCodeField::read() {
    if (!has_code()) return std::nullopt;
    const auto d = decode(edit_->text());
    if (d.fault != ShiftCode::Fault::None) {
        show_note(TextParser().get_text(ShiftCode::text_key(d.fault)), true);
        return std::nullopt;
    }
    return d.shift;
}

void ShiftCodeField::on_text_changed(const std::string& text) {
    const auto d = decode(text);
    // Still being typed: a code too short is no fault yet.
    if (!has_code() || d.fault == ShiftCode::Fault::Length)
        show_note("", false);
    else if (d.fault != ShiftCode::Fault::None)
        show_note(TextParser().get_text(ShiftCode::text_key(d.fault)), true);
    else
        show_note(TextParser().get_text("setup_code_ok") + Game().location_loader->get_map_name(d.shift.map), false);
}

void ShiftCodeField::show_note(const std::string& text, bool fault) {
    // A layout without the note can still be read; its messages are just dropped.
    if (!note_) return;
    note_->set_text(text);
    note_->font_color = fault ? NOTE_FAULT : NOTE_OK;
}

}  // namespace game
