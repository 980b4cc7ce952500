#pragma once
// PlayMenu: the popup "play_menu". One icon per map of the map list, the name
// of the selected map fading in, and the play button, which the main menu
// wires to open the shift setup. Choosing an icon makes its map the map
// loader's current location at once; opening the menu always picks the first.
// Under the name stands the player's record on that map with the rules in force.

#include <map>
#include <string>

#include "platform/scene/Node2D.hpp"

namespace game {

class CButton;
class CLabel;
class MapIcon;

class PlayMenu : public platform::Node2D {
public:
    /// Where an icon moves from its packed layout's place.
    static inline const platform::Vector2 ICON_OFFSET{512 * 0.83 + 150, 256 * 0.6};

    explicit PlayMenu(std::string name = "PlayMenu") : platform::Node2D(std::move(name)) {}
    const char* class_name() const override { return "PlayMenu"; }

    /// The play button (`CLabel2`), or nullptr when the layout lacks it.
    CButton* get_play_button() const;
    /// Makes id the selected map and the map loader's current location; restarts the name's
    /// fade-in and shows the map's record.
    void select_map(const std::string& id);
    /// The label that shows the selected map's name, or nullptr.
    CLabel* name_label() const { return name_label_; }
    /// The label that shows the selected map's record, or nullptr.
    CLabel* record_label() const { return record_label_; }

    void _process(double delta) override;

    /// Map id -> its icon (children of this menu).
    std::map<std::string, MapIcon*> maps;
    std::string selected_map;

protected:
    void _ready() override;

private:
    CLabel* name_label_ = nullptr;
    CLabel* record_label_ = nullptr;
};

}  // namespace game
