/*
 * Builds a button for each anomaly category when the menu becomes ready, and passes the chosen
 * category on to the desk. A click and the category's key both end in _on_button, which reports,
 * closes the menu and then ignores further presses.
 */
#include "game/shift/ReportMenu.hpp"

#include "game/anomaly/CAnomalySystem.hpp"
#include "game/core/GameContext.hpp"
#include "game/core/Program.hpp"
#include "game/shift/ReportButton.hpp"
#include "game/shift/TheGame.hpp"
#include "game/ui/CButton.hpp"
#include "game/ui/CMenu.hpp"
#include "game/ui/ListHolder.hpp"
#include "platform/core/Log.hpp"
#include "platform/nodes/VBoxContainer.hpp"

namespace game {

void ReportMenu::_ready() {
    auto* list = dynamic_cast<platform::VBoxContainer*>(find_child("list"));
    if (!list) {
        platform::log::error("the report menu's layout lacks its list");
        return;
    }
    auto& system = *Game().anomaly_system;
    if (Game().ANDROID) list->separation = ANDROID_SPACING;
    for (const auto& c : system.get_anomaly_categories()) {
        auto node = Game().get_packed("pm_anomaly_report_btn");
        auto* button = dynamic_cast<ReportButton*>(node.get());
        if (!button) {
            platform::log::error("pm_anomaly_report_btn is not a report button");
            return;
        }
        button->parent_menu = this;
        // The key and title must be set before the button joins the tree, because
        // ReportButton::_enter_tree builds its text and font size from them.
        button->_keybind = system.get_category_keybind(c);
        button->set_title(c);
        button->position.x += 225;
        auto holder = make_list_holder("holder_" + c);
        holder->add_child(std::move(node));
        list->add_child(std::move(holder));
        // Captures c by copy, since the loop's reference is gone by the time the button is
        // pressed.
        if (CButton* b = button->get_button()) b->clicked.connect(lifetime(), [this, c] { _on_button(c); });
    }
    list->add_child(make_list_holder("holder_end"));
}

void ReportMenu::_on_button(const std::string& c) {
    // Keeps one opening of the menu to one report, even if a second category is pressed before the
    // menu is gone.
    if (reported) return;
    if (TheGame* g = Game().anomaly_system->game()) g->report(c);
    // The menu closes even when there was no game screen to report to.
    if (CMenu* m = Game().find_menu_in_node(this)) m->close();
    reported = true;
}

}  // namespace game
