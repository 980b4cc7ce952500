#include "game/ui/CMenuFade.hpp"

namespace game {

CMenuFade::CMenuFade() : platform::ColorRect("CMenuFade") {
    color = platform::Color(0, 0, 0, 1);
    // A fixed 1920 by 1080, as the popups are laid out for it.
    size = {1920, 1080};
    modulate.a = 0.0;
}

void CMenuFade::keep_alive() {
    active = 0.05;
    kept_ = true;
}

void CMenuFade::_process(double delta) {
    set_global_position({0, 0});
    // Only time without a refresh counts: one frame longer than 0.05 s (a stalled
    // window, a slow machine) would otherwise take the backdrop from an open popup.
    if (kept_) {
        kept_ = false;
        return;
    }
    if (active > 0) active -= delta;
    if (active < 0) queue_free();
}

}  // namespace game
