/*
 * Turns the flash option into alpha values: a flash sets the alpha of an overlay at once, and
 * settle then lowers it step by step to zero. The option is read anew at each flash, so a change
 * of it shows from the next flash on. A null overlay is skipped.
 */
#include "game/shift/CameraFlashes.hpp"

#include "game/core/GameContext.hpp"
#include "game/core/PlayerOptions.hpp"
#include "platform/core/Ease.hpp"
#include "platform/scene/CanvasItem.hpp"

namespace game {

CameraFlashes::CameraFlashes(platform::CanvasItem* view_static, platform::CanvasItem* switch_static,
                             platform::CanvasItem* fade)
    : view_static_(view_static), switch_static_(switch_static), fade_(fade) {}

double CameraFlashes::strength() {
    switch (PlayerOptions::flashes()) {
        case PlayerOptions::Flashes::Soft: return SOFT_STRENGTH;
        case PlayerOptions::Flashes::Off: return 0.0;
        default: return 1.0;
    }
}

void CameraFlashes::flash_view() {
    const double s = strength();
    // Strength 0 selects the fade and a positive strength the static, so one flash starts at most
    // one of the two.
    if (s == 0.0 && fade_) fade_->modulate.a = 1.0;
    if (s > 0.0 && view_static_) view_static_->modulate.a = s;
}

void CameraFlashes::flash_switch() {
    const double s = strength();
    if (s == 0.0 && fade_) fade_->modulate.a = 1.0;
    if (s > 0.0 && switch_static_) switch_static_->self_modulate.a = s;
}

// Moves all three overlays whatever the option says now, so a flash begun before the option
// changed still clears.
void CameraFlashes::settle(double delta) {
    const double step = GameContext::get_deltaspeed(delta, 0.25);
    if (view_static_) view_static_->modulate.a = platform::move_toward(view_static_->modulate.a, 0.0, step);
    if (switch_static_)
        switch_static_->self_modulate.a = platform::move_toward(switch_static_->self_modulate.a, 0.0, step);
    if (fade_) fade_->modulate.a = platform::move_toward(fade_->modulate.a, 0.0, step);
}

void CameraFlashes::show_interference(platform::CanvasItem& overlay, bool on_camera_shown) {
    const double s = strength();
    overlay.visible = on_camera_shown && s > 0.0;
    overlay.modulate.a = s > 0.0 ? s : 1.0;
}

}  // namespace game
