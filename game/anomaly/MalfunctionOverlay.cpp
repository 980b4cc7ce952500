#include "game/anomaly/MalfunctionOverlay.hpp"

#include "game/core/GameContext.hpp"
#include "game/core/Program.hpp"

namespace game {

void MalfunctionOverlay::_enter_tree() {
    if (picked_) return;
    picked_ = true;
    static const char* const LOOKS[] = {"malfunction_static", "malfunction_static2", "malfunction_static3",
                                        "malfunction_static4"};
    if (auto look = Game().get_packed(LOOKS[Game().rng.randi_range(0, 3)])) add_child(std::move(look));
}

}  // namespace game
