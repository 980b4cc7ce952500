#pragma once
// TurnPhoneScreen: "turn your phone sideways", over everything, while the
// window stands upright on a phone (taller than wide, its short side at most
// PHONE_SIDE_MAX). The desk's picture would be a strip across the middle of
// such a window, too small to watch; the desk holds its shift while this shows.

#include "platform/core/Variant.hpp"
#include "platform/scene/Control.hpp"

namespace game {

class TurnPhoneScreen : public platform::Control {
public:
    /// The longest short side of a window that is a phone's.
    static constexpr double PHONE_SIDE_MAX = 500;

    explicit TurnPhoneScreen(platform::Vector2 screen_size);
    const char* class_name() const override { return "TurnPhoneScreen"; }

    /// Whether a window of that size asks to be turned.
    static bool wanted_for(platform::Vector2 window_size);

    void _draw(platform::Renderer& renderer, const platform::Transform2D& xf, const platform::Color& tint) override;

protected:
    void _enter_tree() override;

private:
    void follow_window();
};

}  // namespace game
