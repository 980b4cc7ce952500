#include "game/screens/LoadingScreen.hpp"

#include "game/content/LocationLoader.hpp"
#include "game/core/GameContext.hpp"
#include "game/core/Program.hpp"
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
    Game().faded_in.connect(this, &LoadingScreen::on_faded_in);
    Game().hide_cursor();
    Game().ysdk_manager->show_banner();
}

void LoadingScreen::_process(double delta) {
    if (spinner_) spinner_->rotation += delta;
    if (map_loaded) Game().fade_in();
}

void LoadingScreen::on_faded_in() {
    Game().ysdk_manager->hide_banner();
    map_loaded = false;
    Game().location_loader->initalize_game_scene(this);
}

}  // namespace game
