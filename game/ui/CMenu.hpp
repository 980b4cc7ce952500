#pragma once
// CMenu: the controller of one popup, added as the last child of the popup's
// root. It runs the zoom-and-fade opening and the shrink-and-fade closing,
// drives the backdrop, keeps the game's list of open popups, and closes the
// topmost popup on the close action.

#include <string>

#include "platform/core/Lifetime.hpp"
#include "platform/scene/Node.hpp"

namespace platform {
class ColorRect;
class Node2D;
}  // namespace platform

namespace game {

class CMenuFade;

class CMenu : public platform::Node {
public:
    CMenu(platform::Node2D* menu, CMenuFade* fade, int anim, std::string menu_name);
    const char* class_name() const override { return "CMenu"; }

    /// Asks for closing; again, or while closing, changes nothing.
    void close();
    /// Takes the popup away at once (the end of the closing animation calls it).
    void destroy();
    const std::string& menu_name() const { return menu_name_; }

    void _process(double delta) override;

    platform::Node2D* menu = nullptr;
    platform::Weak<CMenuFade> fade;
    int anim = 0;
    int anim_state = 0;
    bool ready_to_close = false;
    bool ready_to_destroy = false;
    platform::ColorRect* fade_when_close = nullptr;

protected:
    void _ready() override;

private:
    /// One eased step of the animation and the backdrop, and the popup's alpha limited.
    void ease(double delta);
    void animation_step(double delta);
    std::string menu_name_;
    bool destroyed_ = false;
};

}  // namespace game
