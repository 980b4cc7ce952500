#include "game/ui/CMenu.hpp"

#include <algorithm>

#include "game/core/GameContext.hpp"
#include "game/core/Program.hpp"
#include "game/input/CInput.hpp"
#include "game/ui/CMenuFade.hpp"
#include "game/ui/EaseSteps.hpp"
#include "platform/core/Trace.hpp"
#include "platform/nodes/ColorRect.hpp"
#include "platform/scene/Node2D.hpp"

namespace game {

CMenu::CMenu(platform::Node2D* menu_root, CMenuFade* backdrop, int anim_index, std::string menu_name)
    : platform::Node("CMenu"), menu(menu_root), fade(backdrop), anim(anim_index), menu_name_(std::move(menu_name)) {
    // Opening style 0: from transparent, at the screen's centre, a little small.
    menu->modulate.a = 0.0;
    menu->set_global_position(Game().get_screen_size() * 0.5);
    menu->scale = {0.9, 0.9};
}

void CMenu::_ready() {
    menu->show();
    // A key already down as the popup opens (the one that opened it, a category key held
    // before Report) is no press for the popup.
    Game().main_input->take_held_presses();
    auto& list = Game().c_menus_opened;
    if (std::find(list.begin(), list.end(), this) == list.end()) {
        list.push_back(this);
        platform::trace::event("popup_opened", {{"name", menu_name_}});
    }
}

void CMenu::close() { ready_to_close = true; }

void CMenu::destroy() {
    if (destroyed_) return;
    destroyed_ = true;
    auto& list = Game().c_menus_opened;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    platform::trace::event("popup_closed", {{"name", menu_name_}});
    if (fade_when_close) fade_when_close->queue_free();
    fade_when_close = nullptr;
    menu->queue_free();
}

void CMenu::_process(double delta) {
    if (CMenuFade* backdrop = fade.get()) backdrop->keep_alive();
    // One long step would carry the popup past its size and its backdrop past its
    // darkness, and the opening, which ends on the size, leaves them there.
    ease_in_steps(delta, [this](double step) { ease(step); });
    if (ready_to_close && ready_to_destroy) {
        destroy();
        return;
    }
    auto& list = Game().c_menus_opened;
    if (Game().main_input->action_just_pressed("close_menu") && !list.empty()) list.back()->close();
}

void CMenu::ease(double delta) {
    animation_step(delta);
    CMenuFade* backdrop = fade.get();
    if (anim_state == 0 && backdrop)
        backdrop->modulate.a += (1.0 - backdrop->modulate.a) * GameContext::get_deltaspeed(delta, 1.0);
    menu->modulate.a = std::clamp(menu->modulate.a, 0.0, 1.0);
}

void CMenu::animation_step(double delta) {
    const double w = GameContext::get_deltaspeed(delta, 1.0);
    if (anim_state == 0) {
        menu->scale = menu->scale + (platform::Vector2(1, 1) - menu->scale) * w;
        if (menu->modulate.a <= 1.0) menu->modulate.a += (1.1 - menu->modulate.a) * w;
        if (menu->scale.x >= 0.99) anim_state = 1;
        return;
    }
    if (!ready_to_close) return;
    if (!fade_when_close) {
        // The shield keeps the closing popup's buttons, and all below, from clicks.
        auto shield = std::make_unique<platform::ColorRect>("input_shield");
        shield->size = Game().get_screen_size();
        shield->modulate.a = 0.0;
        if (platform::Node* parent = menu->parent()) fade_when_close = parent->add(std::move(shield));
        menu->set_process(false);
    }
    menu->scale = menu->scale + (platform::Vector2(0.5, 0.5) - menu->scale) * w;
    const double w2 = GameContext::get_deltaspeed(delta, 1.25);
    menu->modulate.a += (-0.05 - menu->modulate.a) * w2;
    if (menu->modulate.a <= 0.0) ready_to_destroy = true;
    if (CMenuFade* backdrop = fade.get()) backdrop->modulate.a += (0.0 - backdrop->modulate.a) * w2;
}

}  // namespace game
