/*
 * Fades an icon's tint toward its selected or default level and emits `clicked` for a press on an
 * icon not yet selected. `PlayMenu` holds the selection, which is read anew each frame.
 */
#include "game/screens/MapIcon.hpp"

#include "game/core/GameContext.hpp"
#include "game/core/Program.hpp"
#include "game/input/CInput.hpp"
#include "game/screens/PlayMenu.hpp"
#include "platform/core/Ease.hpp"

namespace game {

void MapIcon::_ready() {
    // Unlike a button's highlight, an icon follows the pointer on every platform.
    mouse_entered.connect(lifetime(), [this] { pointed = true; });
    mouse_exited.connect(lifetime(), [this] { pointed = false; });
}

void MapIcon::tint_toward(double level, double step) {
    modulate.r = platform::move_toward(modulate.r, level, step);
    modulate.g = platform::move_toward(modulate.g, level, step);
    modulate.b = platform::move_toward(modulate.b, level, step);
}

void MapIcon::_process(double delta) {
    if (!menu) return;
    const bool selected = map == menu->selected_map;
    const double step = GameContext::get_deltaspeed(delta, 0.5);
    // Red stands for all three channels: a newly selected icon steps from 1.0 down to 0.4, then
    // this test fails and the tint rests.
    if (selected && modulate.r > color_selected.r)
        tint_toward(color_selected.r, step);
    else if (!selected && modulate.r < color_default.r)
        tint_toward(color_default.r, step);
    if (pointed && !selected && Game().main_input->mouse_pressed_once(0)) clicked.emit();
}

}  // namespace game
