/*
 * Gives access to the popup's two buttons and closes the popup on the pause action.
 */
#include "game/shift/PauseMenu.hpp"

#include "game/core/GameContext.hpp"
#include "game/core/Program.hpp"
#include "game/input/CInput.hpp"
#include "game/ui/CButton.hpp"
#include "game/ui/CMenu.hpp"

namespace game {

CButton* PauseMenu::get_options() const { return get_node_as<CButton>("panel/options"); }

CButton* PauseMenu::get_leave() const { return get_node_as<CButton>("panel/leave"); }

void PauseMenu::_process(double) {
    CMenu* own = Game().find_menu_in_node(this);
    // Only the current menu reacts, so the pause action leaves this popup open while another menu
    // is the current one.
    if (own && Game().get_current_menu_opened() == own && Game().main_input->action_just_pressed("pause")) own->close();
}

}  // namespace game
