#include "game/ui/KeybindingsMenu.hpp"

#include <memory>

#include "game/core/GameContext.hpp"
#include "game/core/Program.hpp"
#include "game/input/CKeybindings.hpp"
#include "game/ui/CButton.hpp"
#include "game/ui/KeybindRow.hpp"
#include "game/ui/ListHolder.hpp"
#include "platform/core/Log.hpp"
#include "platform/nodes/VBoxContainer.hpp"

namespace game {

void KeybindingsMenu::_ready() {
    auto* list = dynamic_cast<platform::VBoxContainer*>(find_child("list"));
    if (!list) {
        platform::log::error("the key-binding menu's layout lacks its list");
        return;
    }
    auto& store = *Game().keybinding;
    for (const auto& action : store.get_keybindings()) {
        auto node = Game().get_packed("pm_keybind");
        auto* row = dynamic_cast<KeybindRow*>(node.get());
        if (!row) {
            platform::log::error("pm_keybind is not a key-binding row");
            return;
        }
        row->position += ROW_OFFSET;
        keybindings.emplace_back(action, row);
        // Titles and keys go in before the row starts; its layout leaves them alone.
        row->set_title(store.get_kb_title(action), action);
        row->_update_keys(store.load_kb(action));
        row->_update_pad(store.pad.load(action));
        auto holder = make_list_holder("holder_" + action);
        holder->add_child(std::move(node));
        list->add_child(std::move(holder));
    }
    list->add_child(make_list_holder("holder_end"));
    if (auto* reset = dynamic_cast<CButton*>(find_child("CLabel2")))
        reset->clicked.connect(lifetime(), [this] { reset_keybindings(); });
    else
        platform::log::error("the key-binding menu's layout lacks its reset button CLabel2");
}

void KeybindingsMenu::reset_keybindings() {
    auto& store = *Game().keybinding;
    store.reset_all();
    // The running game takes the defaults at once: a key taken by another action before the
    // reset would otherwise still fire that action (Escape sending a report).
    for (const auto& bound : store.get_current_binds()) Game().keybind_changed.emit(bound.first, store.load_kb(bound.first));
    store.pad.reset_all();
    for (const auto& [action, row] : keybindings) {
        row->reset_text();
        row->_update_keys(store.load_kb(action));
        row->_update_pad(store.pad.load(action));
    }
}

}  // namespace game
