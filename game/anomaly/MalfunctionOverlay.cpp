/*
 * Adds one of four packed looks as a child, chosen by the malfunctions' dice.
 */
#include "game/anomaly/MalfunctionOverlay.hpp"

#include "game/anomaly/CAnomalySystem.hpp"
#include "game/core/GameContext.hpp"
#include "game/core/Program.hpp"

namespace game {

void MalfunctionOverlay::_enter_tree() {
    // Re-entering the tree keeps the first look and draws nothing more from the dice.
    if (picked_) return;
    picked_ = true;
    static const char* const LOOKS[] = {"malfunction_static", "malfunction_static2", "malfunction_static3",
                                        "malfunction_static4"};
    auto& dice = Game().anomaly_system->MALFUNCTION->dice();
    if (auto look = Game().get_packed(LOOKS[dice.randi_range(0, 3)])) add_child(std::move(look));
}

}  // namespace game
