#include "game/shift/FirstNight.hpp"

#include <iterator>

#include "game/anomaly/CAnomalySystem.hpp"
#include "game/core/GameContext.hpp"
#include "game/core/Program.hpp"
#include "game/core/SaveStore.hpp"
#include "game/core/TextStore.hpp"
#include "game/input/CKeybindings.hpp"
#include "game/shift/TheGame.hpp"
#include "game/ui/CLabel.hpp"
#include "platform/core/Trace.hpp"

namespace game {

void FirstNight::arm() { GameSaver().save_value(SECTION, FLAG, true); }

bool FirstNight::armed() { return GameSaver().get_value(SECTION, FLAG, false).to_bool(); }

void FirstNight::_ready() {
    screen_ = dynamic_cast<TheGame*>(parent());
    if (!screen_ || !armed()) return;
    on_ = true;
    // Shown once: leaving this shift early does not bring them back.
    GameSaver().save_value(SECTION, FLAG, false);
}

std::string FirstNight::hint_text(const char* key) {
    // A phone has no keys to name: a hint that names some has words of its own there.
    if (Game().ANDROID) {
        const std::string touch = TextParser().get_text(std::string(key) + TOUCH_SUFFIX);
        if (touch != TextStore::NO_TEXT) return touch;
    }
    return Game().keybinding->name_keys_in(TextParser().get_text(key));
}

bool FirstNight::moment_came() const {
    auto& system = *Game().anomaly_system;
    switch (next_) {
        case 0: return desk_time_ >= FIRST_HINT_AFTER;
        case 1: return system.anomaly_count_final > 0;
        default: return system.range_of_anomalies_reached();
    }
}

void FirstNight::_process(double delta) {
    if (!on_ || next_ >= static_cast<int>(std::size(HINTS))) return;
    desk_time_ += delta;
    // Not over another popup, and not once the shift is ending.
    if (!Game().no_menu_opened() || screen_->exit_the_game || screen_->win_the_game || !moment_came()) return;
    platform::Node* menus = screen_->get_node("menus");
    platform::Node* hint = menus ? Game().new_menu(menus, "hint") : nullptr;
    if (!hint) {
        on_ = false;  // the popup is missing (logged): the shift goes on without hints
        return;
    }
    if (auto* text = hint->get_node_as<CLabel>("panel/text")) text->set_text(hint_text(HINTS[next_]));
    platform::trace::event("first_night_hint", {{"hint", HINTS[next_]}});
    screen_->hold_while_open(hint, "hint");
    ++next_;
}

}  // namespace game
