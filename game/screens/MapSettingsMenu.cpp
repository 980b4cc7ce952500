/*
 * Builds one row per shift setting and starts the shift from the start button. `start` reads the
 * optional shift code, asks for the cover and closes the input gate; `on_faded_in` then passes the
 * code to the loader, starts the game, stores the settings and reopens the gate.
 */
#include "game/screens/MapSettingsMenu.hpp"

#include "game/content/LocationLoader.hpp"
#include "game/core/GameContext.hpp"
#include "game/core/Program.hpp"
#include "game/screens/MapSettingRow.hpp"
#include "game/screens/ShiftCodeField.hpp"
#include "game/shift/MapSettings.hpp"
#include "game/ui/CButton.hpp"
#include "platform/core/Log.hpp"
#include "platform/nodes/VBoxContainer.hpp"

namespace game {

CButton* MapSettingsMenu::get_start_button() const { return dynamic_cast<CButton*>(find_child("CLabel2")); }

void MapSettingsMenu::_ready() {
    auto& settings = *Game().map_settings;
    // Must come before the rows are built, since each row reads its setting's current value when
    // bound.
    settings.reset_settings();
    if (auto* box = dynamic_cast<platform::VBoxContainer*>(find_child("list"))) {
        for (const auto& name : settings.get_settings()) {
            auto node = Game().get_packed("pm_map_setting");
            auto* row = dynamic_cast<MapSettingRow*>(node.get());
            if (!row) {
                platform::log::error("pm_map_setting is not a setting row");
                break;
            }
            row->set_title(settings.get_setting_string(name));
            // Bound before joining the tree, so the row removes its unused part at once instead of
            // at the end of the frame.
            row->set_setting(name);
            box->add_child(std::move(node));
        }
        auto tail = std::make_unique<platform::Control>("row_end");
        tail->mouse_filter = platform::Control::MouseFilter::Ignore;
        box->add_child(std::move(tail));
    } else {
        platform::log::error("the shift setup's layout lacks its list");
    }
    if (CButton* b = get_start_button())
        b->clicked.connect(this, &MapSettingsMenu::start);
    else
        platform::log::error("the shift setup's layout lacks its start button");
    Game().faded_in.connect(this, &MapSettingsMenu::on_faded_in);
    code_field_ = find_descendant<ShiftCodeField>();
}

void MapSettingsMenu::start() {
    coded_ = code_field_ ? code_field_->read() : std::nullopt;
    // An empty code field starts an ordinary shift; a code that cannot be read stops the start
    // here.
    if (code_field_ && code_field_->has_code() && !coded_) return;
    Game().fade_in();
    // A screen still uncovering refuses the cover; closing the gate then would wait for a
    // `faded_in` that never comes, so the click is not taken and the player clicks again.
    if (Game()._fade_state <= 0) return;
    Game().disable_input();
    starting = true;
}

void MapSettingsMenu::on_faded_in() {
    // Only the cover this setup asked for starts a shift.
    if (!starting) return;
    starting = false;
    auto& loader = *Game().location_loader;
    // Handed over before `start_game`, so the code is in place for the shift being started.
    if (coded_) loader.set_next_shift(*coded_);
    loader.start_game();
    Game().map_settings->save_settings();
    Game().enable_input();
}

}  // namespace game
