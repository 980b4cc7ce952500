/*
 * Wires the menu's buttons by their text keys and opens popups through `dispatch`. The buttons
 * start disabled and wait for the animation, or its fallback, to call `_show_buttons`. Each frame
 * the storage notice is brought up to date and the close key is checked. The Exit button quits by
 * way of the cover: `fade_to_exit` sets `exit_game`, and `on_faded_in` ends the game once the
 * screen is covered.
 */
#include "game/screens/MainMenu.hpp"

#include "game/audio/CSoundPlayer.hpp"
#include "game/core/GameContext.hpp"
#include "game/core/PlayerOptions.hpp"
#include "game/core/Program.hpp"
#include "game/core/SaveStore.hpp"
#include "game/core/TextStore.hpp"
#include "game/input/CInput.hpp"
#include "game/screens/OptionsMenus.hpp"
#include "game/screens/PlayMenu.hpp"
#include "game/shift/FirstNight.hpp"
#include "game/ui/CAnimator.hpp"
#include "game/ui/CButton.hpp"
#include "game/ui/CLabel.hpp"
#include "game/ui/ConfirmMenu.hpp"
#include "game/web/CYSDKManager.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Trace.hpp"
#include "platform/nodes/AnimationPlayer.hpp"
#include "platform/os/FileSystem.hpp"
#include "platform/scene/CanvasLayer.hpp"

namespace game {

void MainMenu::_enter_tree() {
    overlay_ = find_descendant<platform::CanvasLayer>();
    mover_ = dynamic_cast<CAnimator*>(find_child("CMover"));
    title_ = dynamic_cast<CLabel*>(find_child("CLabel", false));
    Game().ysdk_manager->show_banner();
    Game().faded_in.connect(this, &MainMenu::on_faded_in);
    Game().fade_out();
    Game().soundplayer().play_music("menu_music");
    if (Game().ysdk_manager->is_html5_ready())
        if (platform::Node* exit = find_child("CButton3")) exit->queue_free();
    notice_ = dynamic_cast<CLabel*>(find_child("not_saving", false));
    update_storage_notice();
    if (mover_) {
        for (const auto& c : mover_->children()) {
            auto* b = dynamic_cast<CButton*>(c.get());
            if (!b) continue;
            const std::string key = b->text_key;
            b->clicked.connect(lifetime(), [this, key] { dispatch(key); });
            // No button can be clicked until `_show_buttons` enables it.
            b->disable();
            // Held weakly: a button queued for freeing above may still be among these children,
            // and is gone by the time `_show_buttons` walks the list.
            c_buttons.emplace_back(b);
        }
    }
    auto* anim = find_descendant<platform::AnimationPlayer>();
    if (!anim || !anim->play("New Anim")) {
        platform::log::error("the main menu's layout lacks its animation \"New Anim\"");
        // Without the animation nothing else would call this, and the buttons would stay disabled.
        _show_buttons();
    }
    Game().center_cursor();
    show_cursor_later();
}

platform::Task MainMenu::show_cursor_later() {
    co_await platform::wait(this, 0.1);
    Game().show_cursor();
}

void MainMenu::_show_char() {
    // A second call would append the suffix twice and connect the handler again.
    if (!title_ || title_suffixed_) return;
    title_suffixed_ = true;
    add_title_suffix();
    // The title label goes back to its bare text when the language changes; connected after
    // it, this puts the suffix back.
    Game().language_changed.connect(this, &MainMenu::add_title_suffix);
}

void MainMenu::add_title_suffix() {
    if (title_) title_->set_text(title_->get_text() + " 2");
}

void MainMenu::_show_buttons() {
    if (mover_) mover_->animate();
    for (auto& b : c_buttons)
        if (CButton* button = b.get()) button->enable();
}

// The player must know when what they change is not kept: a second game on one save, a
// browser that gives the page no storage, or one that refuses to store it now.
const char* MainMenu::storage_notice_key() {
    // The save's own state comes first, so a game that is not saving is reported even where the
    // storage works. A null result means there is nothing to tell.
    if (!GameSaver().saving()) return program().os().is_web() ? "mm_not_saving_tab" : "mm_not_saving";
    switch (platform::fs::user_folder_keeping()) {
    case platform::fs::UserFolderKeeping::ForTheVisit: return "mm_not_kept";
    case platform::fs::UserFolderKeeping::Failing: return "mm_not_stored";
    case platform::fs::UserFolderKeeping::Kept: break;
    }
    return nullptr;
}

// A store that fails while the menu is up is told at once.
void MainMenu::update_storage_notice() {
    const char* key = storage_notice_key();
    const std::string shown = key ? key : "";
    // `notice_shown_` starts without a value, which differs even from "", so the first call always
    // goes on and hides the label when all is kept. Later calls stop here until the key changes.
    if (!notice_ || shown == notice_shown_) return;
    notice_shown_ = shown;
    notice_->visible = key != nullptr;
    if (!key) return;
    notice_->key = key;
    notice_->refresh();
    platform::trace::event("menu_notice", {{"key", shown}});
}

void MainMenu::_process(double) {
    update_storage_notice();
    // With a popup open the key press is left alone, so closing a popup does not also ask to quit.
    if (!Game().no_menu_opened() || !Game().main_input->action_just_pressed("close_menu")) return;
    ask_to_quit([] { Game().quit(); });
}

// Calls `quit` at once when the option is off or no question could be opened; otherwise
// `ConfirmMenu` gets it. The close key passes a direct quit, the Exit button one that fades first.
void MainMenu::ask_to_quit(const std::function<void()>& quit) {
    // Without its question (a broken install, logged) the game still quits.
    if (!PlayerOptions::get_bool(PlayerOptions::ASK_BEFORE_LEAVING) ||
        !ConfirmMenu::ask(popup_parent(), "confirm_quit_game", quit))
        quit();
}

void MainMenu::fade_to_exit() {
    Game().fade_in();
    Game().disable_input();
    exit_game = true;
}

platform::Node* MainMenu::popup_parent() const {
    // The cast is needed because this method is const while a popup's parent must be changeable.
    return overlay_ ? static_cast<platform::Node*>(overlay_) : const_cast<MainMenu*>(this);
}

void MainMenu::dispatch(const std::string& text_key) {
    if (text_key == "exit") {
        // The question may be answered after this menu is gone; the callback then does nothing.
        platform::Weak<MainMenu> self(this);
        ask_to_quit([self] {
            if (MainMenu* menu = self.get()) menu->fade_to_exit();
        });
    } else if (text_key == "options") {
        // On Android the options popup is skipped, and with it the way to the key bindings.
        if (Game().ANDROID) {
            GameOptionsMenu::open(popup_parent());
            return;
        }
        auto* options = dynamic_cast<OptionsMenu*>(Game().new_menu(popup_parent(), "options"));
        if (!options) return;
        if (CButton* kb = options->get_keybindings())
            kb->clicked.connect(lifetime(), [this] { Game().new_menu(popup_parent(), "keybindings"); });
        if (CButton* game = options->get_game()) game->clicked.connect(lifetime(), [this] { GameOptionsMenu::open(popup_parent()); });
    } else if (text_key == "how_to_play") {
        // Opening the help arms the first-night hints again, as the language screen does for a new
        // player.
        FirstNight::arm();
        platform::Node* how = Game().new_menu(popup_parent(), "how_to_play");
        // Each hint's label is looked up under "panel/" by the hint's own name; a missing label or
        // popup is passed over.
        for (const char* hint : FirstNight::HINTS)
            if (auto* text = how ? how->get_node_as<CLabel>(std::string("panel/") + hint) : nullptr)
                text->set_text(FirstNight::hint_text(hint));
    } else if (text_key == "play") {
        platform::Node* play = Game().new_menu(popup_parent(), "play_menu");
        if (!play) return;
        // The shift setup opens on top of the play menu, from its play button.
        auto* menu = dynamic_cast<PlayMenu*>(play);
        if (CButton* start = menu ? menu->get_play_button() : nullptr) start->clicked.connect(lifetime(), [this] { Game().new_menu(popup_parent(), "map_settings"); });
    }
}

void MainMenu::on_faded_in() {
    // This signal also follows covers asked for by others, such as the shift setup, so only
    // `exit_game` makes it quit.
    if (exit_game) Game().quit();
}

}  // namespace game
