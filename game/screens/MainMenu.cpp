#include "game/screens/MainMenu.hpp"

#include "game/audio/CSoundPlayer.hpp"
#include "game/content/EngineResourceLoader.hpp"
#include "game/content/LocationLoader.hpp"
#include "game/core/GameContext.hpp"
#include "game/core/Program.hpp"
#include "game/input/CInput.hpp"
#include "game/shift/MapSettings.hpp"
#include "game/ui/CAnimator.hpp"
#include "game/ui/CButton.hpp"
#include "game/web/CYSDKManager.hpp"
#include "platform/nodes/TextureRect.hpp"

namespace game {
namespace {
constexpr double MAP_ROW_Y = 430.0;
constexpr double MAP_ROW_GAP = 110.0;
}  // namespace

void MainMenu::_enter_tree() {
    Game().fade_out();
    Game().faded_in.connect(this, &MainMenu::on_faded_in);
    Game().center_cursor();
    Game().show_cursor();
    Game().ysdk_manager->show_banner();
    Game().soundplayer().play_music("menu_music");
    auto* animator = dynamic_cast<CAnimator*>(find_child("CAnimator"));
    auto& loader = *Game().location_loader;
    // One button per map of the catalogue, in its order, with the map's icon beside it.
    double y = MAP_ROW_Y;
    for (const auto& id : loader.get_maps()) {
        auto button = std::make_unique<CButton>();
        button->set_name("map_" + id);
        button->position = {760, y};
        button->size = {560, 90};
        button->font_size = 44;
        button->disable_textkey = true;
        button->start_text = loader.get_map_name(id);
        button->color_rect_at_start = true;
        auto icon = std::make_unique<platform::TextureRect>("icon_" + id);
        icon->set_texture(loader.get_map_icon(id));
        icon->position = {600, y - 10};
        icon->size = {140, 110};
        icon->stretch_mode = platform::TextureRect::StretchMode::KeepAspectCentered;
        icon->mouse_filter = platform::Control::MouseFilter::Ignore;
        platform::Node* holder = animator ? static_cast<platform::Node*>(animator) : this;
        holder->add_child(std::move(icon));
        auto* b = holder->add(std::move(button));
        b->clicked.connect(lifetime(), [this, id] { choose(id); });
        y += MAP_ROW_GAP;
    }
    if (auto* exit = dynamic_cast<CButton*>(find_child("exit"))) {
        exit->position.y = y + 40;
        exit->clicked.connect(lifetime(), [this] { choose("exit"); });
    }
    if (animator) animator->animate();
}

void MainMenu::_process(double) {
    if (chosen_.empty() && Game().no_menu_opened() && Game().main_input->action_just_pressed("close_menu"))
        choose("exit");
}

void MainMenu::choose(const std::string& action) {
    if (!chosen_.empty()) return;
    chosen_ = action;
    for (platform::Node* n : program().tree().get_nodes_in_group("_button"))
        if (auto* b = dynamic_cast<CButton*>(n)) b->disable();
    Game().fade_in();
}

void MainMenu::on_faded_in() {
    Game().ysdk_manager->hide_banner();
    if (chosen_ == "exit") {
        Game().quit();
        return;
    }
    // The stored rules of the last shift, as the shift setup would start them.
    Game().map_settings->reset_settings();
    Game().location_loader->current_location = chosen_;
    Game().location_loader->start_game();
    Game().map_settings->save_settings();
    Game().enable_input();
}

}  // namespace game
