/*
 * Opens the "confirm" popup, fills in its question and connects the caller's action to the yes
 * button.
 */
#include "game/ui/ConfirmMenu.hpp"

#include "game/core/GameContext.hpp"
#include "game/core/Program.hpp"
#include "game/core/TextStore.hpp"
#include "game/ui/CButton.hpp"
#include "game/ui/CLabel.hpp"

namespace game {

CButton* ConfirmMenu::get_yes() const { return get_node_as<CButton>("panel/closure/yes"); }

ConfirmMenu* ConfirmMenu::ask(platform::Node* parent, const std::string& question_key, std::function<void()> on_yes) {
    // If this yields no ConfirmMenu, on_yes is dropped without running.
    auto* menu = dynamic_cast<ConfirmMenu*>(Game().new_menu(parent, "confirm"));
    if (!menu) return nullptr;
    if (auto* text = menu->get_node_as<CLabel>("panel/text")) text->set_text(TextParser().get_text(question_key));
    // Tied to the popup's lifetime, so the connection does not outlast it.
    if (CButton* yes = menu->get_yes()) yes->clicked.connect(menu->lifetime(), std::move(on_yes));
    return menu;
}

}  // namespace game
