/*
 * Fills the play menu's list with one clickable icon per map and keeps the selection in step with
 * the map loader. Building the list ends by selecting the first map, and each later icon click
 * goes through the same select_map, which updates the loader, the name and the record together.
 * The name's fade-in is split: select_map resets its alpha and _process raises it frame by frame.
 */
#include "game/screens/PlayMenu.hpp"

#include "game/content/LocationLoader.hpp"
#include "game/core/GameContext.hpp"
#include "game/core/Program.hpp"
#include "game/screens/MapIcon.hpp"
#include "game/shift/ShiftBests.hpp"
#include "game/ui/CButton.hpp"
#include "game/ui/CLabel.hpp"
#include "platform/core/Ease.hpp"
#include "game/ui/ListHolder.hpp"
#include "platform/core/Log.hpp"
#include "platform/nodes/VBoxContainer.hpp"

namespace game {


CButton* PlayMenu::get_play_button() const { return dynamic_cast<CButton*>(find_child("CLabel2")); }

void PlayMenu::_ready() {
    name_label_ = dynamic_cast<CLabel*>(find_child("CLabel"));
    record_label_ = dynamic_cast<CLabel*>(find_child("record"));
    auto* list = dynamic_cast<platform::VBoxContainer*>(find_child("list"));
    if (!list) {
        platform::log::error("the play menu's layout lacks its list");
        return;
    }
    auto& loader = *Game().location_loader;
    const auto ids = loader.get_maps();
    for (const auto& id : ids) {
        auto node = Game().get_packed("pm_menumap");
        auto* icon = dynamic_cast<MapIcon*>(node.get());
        if (!icon) {
            platform::log::error("pm_menumap is not a map icon");
            // The icons built so far stay in the list, and the first map is still selected below.
            break;
        }
        icon->menu = this;
        icon->set_texture(loader.get_map_icon(id));
        icon->position += ICON_OFFSET;
        icon->map = id;
        // The holder takes ownership of the node and the list takes the holder, so the raw icon
        // pointer kept in maps is only a view and must not be deleted.
        auto holder = make_list_holder("holder_" + id);
        holder->add_child(std::move(node));
        list->add_child(std::move(holder));
        // The id is captured by value, since the loop's list is gone when a click arrives.
        icon->clicked.connect(lifetime(), [this, id] { select_map(id); });
        maps[id] = icon;
    }
    if (ids.empty())
        platform::log::error("the map list names no map to play");
    else
        select_map(ids.front());
    list->add_child(make_list_holder("holder_end"));
}

void PlayMenu::select_map(const std::string& id) {
    selected_map = id;
    Game().location_loader->current_location = id;
    if (name_label_) {
        name_label_->set_text(Game().location_loader->get_map_name(id));
        name_label_->modulate.a = 0.0;
    }
    if (record_label_) record_label_->set_text(ShiftBests::describe(id));
}

void PlayMenu::_process(double delta) {
    if (name_label_)
        name_label_->modulate.a =
            platform::move_toward(name_label_->modulate.a, 1.0, GameContext::get_deltaspeed(delta, 0.5));
}

}  // namespace game
