/*
 * Follows the location loader through its signals and its polled download state, and hands over to
 * the game scene once the map is loaded. `map_loaded` carries the loader's signal to `_process`,
 * which asks for the cover; `faded_in` then starts the scene.
 */
#include "game/screens/LoadingScreen.hpp"

#include "game/content/LocationLoader.hpp"
#include "game/core/GameContext.hpp"
#include "game/core/Program.hpp"
#include "game/input/CInput.hpp"
#include "game/ui/CButton.hpp"
#include "game/web/CYSDKManager.hpp"
#include "platform/nodes/Label.hpp"

namespace game {

void LoadingScreen::_enter_tree() {
    debug_msg_ = dynamic_cast<platform::Label*>(find_child("debug_msg"));
    spinner_ = dynamic_cast<platform::Node2D*>(find_child("Loading"));
    Game().fade_out();
    auto& loader = *Game().location_loader;
    loader.on_message.connect(lifetime(), [this](std::string text) {
        if (debug_msg_) debug_msg_->text = text;
    });
    loader.map_loaded.connect(lifetime(), [this] { map_loaded = true; });
    retry_ = get_node_as<CButton>("retry");
    menu_ = get_node_as<CButton>("menu");
    if (retry_) retry_->clicked.connect(lifetime(), [] { Game().location_loader->retry_download(); });
    if (menu_) menu_->clicked.connect(lifetime(), [] { Game().location_loader->leave_download(); });
    Game().faded_in.connect(this, &LoadingScreen::on_faded_in);
    Game().hide_cursor();
    Game().ysdk_manager->show_banner();
    follow_download();
}

void LoadingScreen::_process(double delta) {
    if (spinner_) spinner_->rotation += delta;
    auto& loader = *Game().location_loader;
    auto& input = *Game().main_input;
    // The plain | queries both actions each time, so a press of one never skips the query of the
    // other.
    if (loader.download() != LocationLoader::Download::None &&
        (input.action_just_pressed("close_menu") | input.action_just_pressed("pause"))) {
        loader.leave_download();
    }
    follow_download();
    // Repeated each frame until `on_faded_in` clears the flag, so a cover refused while the screen
    // is still uncovering is asked for again.
    if (map_loaded) Game().fade_in();
}

void LoadingScreen::follow_download() {
    using Download = LocationLoader::Download;
    const Download download = Game().location_loader->download();
    if (retry_) retry_->visible = download == Download::Failed;
    if (menu_) menu_->visible = download != Download::None;
    // A failed download is not under way: the reel stands.
    if (spinner_) spinner_->visible = download != Download::Failed;
    const bool offered = download != Download::None;
    // The cursor is touched only when the offer changes: None to a running download shows it,
    // running to Failed leaves it alone. `offered_` starts false, matching the cursor hidden on
    // entry.
    if (offered == offered_) return;
    offered_ = offered;
    if (offered) Game().show_cursor();
    else Game().hide_cursor();
}

void LoadingScreen::on_faded_in() {
    Game().ysdk_manager->hide_banner();
    map_loaded = false;
    Game().location_loader->initalize_game_scene(this);
}

}  // namespace game
