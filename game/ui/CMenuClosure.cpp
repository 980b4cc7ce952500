/*
 * Connects its direct CButton children to closing the popup whose controller is found at
 * menu_parent_path.
 */
#include "game/ui/CMenuClosure.hpp"

#include "game/core/GameContext.hpp"
#include "game/core/Program.hpp"
#include "game/ui/CButton.hpp"
#include "game/ui/CMenu.hpp"

namespace game {

void CMenuClosure::_enter_tree() {
    // Only children present on entering the tree are connected; a button added later closes
    // nothing.
    for (const auto& c : children())
        if (auto* b = dynamic_cast<CButton*>(c.get())) b->clicked.connect(lifetime(), [this] { close_popup(); });
    if (menu_parent_path.empty()) menu_parent_path = "..";
}

void CMenuClosure::close_popup() {
    if (CMenu* m = Game().find_menu_in_node(get_node(menu_parent_path))) m->close();
}

}  // namespace game
