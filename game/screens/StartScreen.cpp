/*
 * Uncovers the splash, plays its animation after a quarter of a second and waits for the cover
 * that the animation requests through fade(). When the cover is complete, on_faded_in picks the
 * next screen.
 */
#include "game/screens/StartScreen.hpp"

#include "game/core/GameContext.hpp"
#include "game/core/Program.hpp"
#include "game/core/SaveStore.hpp"
#include "platform/core/Log.hpp"
#include "platform/nodes/AnimationPlayer.hpp"

namespace game {

void StartScreen::_enter_tree() {
    Game().center_cursor();
    Game().fade_out();
    begin();
}

platform::Task StartScreen::begin() {
    co_await platform::wait(this, 0.25);
    auto* anim = dynamic_cast<platform::AnimationPlayer*>(find_child("anim_player"));
    if (!anim || !anim->play("anim")) {
        platform::log::error("the start screen's layout lacks its animation \"anim\"");
        // Without the animation nothing else would call fade(), and the splash would never end.
        fade();
    }
    Game().faded_in.connect(this, &StartScreen::on_faded_in);
}

void StartScreen::fade() { Game().fade_in(); }

void StartScreen::on_faded_in() {
    // Null means the value was never stored; storing it before the jump sends later starts to the
    // menu.
    if (GameSaver().get_value("game", "language_selected").is_null()) {
        GameSaver().save_value("game", "language_selected", true);
        Game().jump_to("language");
    } else {
        Game().jump_to("menu");
    }
}

}  // namespace game
