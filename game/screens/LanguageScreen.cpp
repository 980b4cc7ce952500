/*
 * Sets the game's language for a new player and moves on to the menu. Where the web SDK reports
 * itself ready, the system locale decides and no button is wired. Otherwise the buttons under the
 * animator slide in, and a click applies its language and raises `exit`; `_process` then asks for
 * the cover until `faded_in` runs `leave`, which jumps to the menu.
 */
#include "game/screens/LanguageScreen.hpp"

#include "game/core/GameContext.hpp"
#include "game/core/Program.hpp"
#include "game/core/TextStore.hpp"
#include "game/shift/FirstNight.hpp"
#include "game/ui/CAnimator.hpp"
#include "game/ui/CButton.hpp"
#include "game/web/CYSDKManager.hpp"

namespace game {

void LanguageScreen::set_language(const std::string& code) {
    Game().set_language(code);
    TextParser().load_language();
}

void LanguageScreen::_enter_tree() {
    // The language is chosen once, by a new player: their first shift shows the hints.
    FirstNight::arm();
    if (Game().ysdk_manager->is_html5_ready()) {
        // Only "ru" gives Russian; a locale such as "de" falls to "eng".
        set_language(program().os().locale_language() == "ru" ? "rus" : "eng");
        Game().jump_to("menu");
        return;
    }
    Game().faded_in.connect(lifetime(), [this] { leave(); });
    Game().fade_out();
    Game().center_cursor();
    show_cursor_later();
    auto* animator = dynamic_cast<CAnimator*>(find_child("CAnimator"));
    if (!animator) return;
    for (const auto& c : animator->children()) {
        if (auto* b = dynamic_cast<CButton*>(c.get())) {
            const std::string code = b->name();
            b->clicked.connect(lifetime(), [this, code] { choose(code); });
            buttons.push_back(b);
        }
    }
    animator->position.y += 50;
    slide_in(animator);
}

platform::Task LanguageScreen::show_cursor_later() {
    co_await platform::wait(this, 0.15);
    Game().show_cursor();
}

platform::Task LanguageScreen::slide_in(CAnimator* animator) {
    co_await platform::wait(this, 0.3);
    animator->animate();
}

void LanguageScreen::choose(const std::string& code) {
    set_language(code);
    for (CButton* b : buttons) b->disable();
    exit = true;
}

void LanguageScreen::_process(double) {
    // Asked every frame while `exit` is set, because a screen still uncovering refuses the cover.
    if (exit) Game().fade_in();
}

platform::Task LanguageScreen::leave() {
    // Cleared before the wait, or `_process` would keep asking for a new cover during it.
    exit = false;
    co_await platform::wait(this, 0.2);
    Game().jump_to("menu");
}

}  // namespace game
