/*
 * Shows one player option as a title and a value text, and steps the option on when the button is
 * clicked. _ready wires the button and the language change to the row. Both paths end in refresh,
 * which reads the value back from PlayerOptions, so the row keeps no copy of it.
 */
#include "game/ui/OptionRow.hpp"

#include "game/core/GameContext.hpp"
#include "game/core/PlayerOptions.hpp"
#include "game/core/Program.hpp"
#include "game/core/TextStore.hpp"
#include "game/ui/CButton.hpp"
#include "game/ui/CLabel.hpp"
#include "platform/core/ConfigFile.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Trace.hpp"

namespace game {

CButton* OptionRow::get_button() const { return get_node_as<CButton>("value"); }

void OptionRow::_ready() {
    CButton* button = get_button();
    // keytext and option must be set before this runs. A row that fails the check stays
    // unconnected, so neither clicks nor language changes reach it.
    if (!button || !get_node_as<CLabel>("title") || PlayerOptions::choices(option).empty()) {
        platform::log::error("an option row lacks its title or value button, or names no option: \"" +
                             platform::log::excerpt(option) + "\"");
        return;
    }
    button->clicked.connect(lifetime(), [this] { step_choice(); });
    Game().language_changed.connect(this, &OptionRow::refresh);
    refresh();
}

void OptionRow::step_choice() {
    const platform::Variant next = PlayerOptions::next_choice(option);
    PlayerOptions::set(option, next);
    platform::trace::event("option_changed", {{"name", option}, {"value", platform::ConfigFile::value_to_text(next)}});
    refresh();
}

void OptionRow::refresh() {
    if (auto* title = get_node_as<CLabel>("title")) title->set_text(TextParser().get_text(keytext));
    if (CButton* button = get_button())
        button->set_text(PlayerOptions::value_text(option, PlayerOptions::get(option)));
}

}  // namespace game
