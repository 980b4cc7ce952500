#include "game/ui/CMenuFade.hpp"

namespace game {

CMenuFade::CMenuFade() : platform::ColorRect("CMenuFade") {
    color = platform::Color(0, 0, 0, 1);
    // A fixed 1920 by 1080, as the popups are laid out for it.
    size = {1920, 1080};
    modulate.a = 0.0;
}

void CMenuFade::_process(double delta) {
    set_global_position({0, 0});
    if (active > 0) active -= delta;
    if (active < 0) queue_free();
}

}  // namespace game
