#pragma once
// MapSettingsMenu: the popup "map_settings", the shift setup over the play
// menu. It opens with the rules of the last started shift (earlier edits that
// were never started are dropped), shows one row per rule, and its start
// button fades to black, then starts the shift on the selected map and stores
// the rules shown. A shift code typed into its field starts the code's shift
// instead: its map, its rules (stored as the rules shown would be) and its seed.

#include <optional>
#include <string>

#include "game/shift/ShiftCode.hpp"
#include "platform/scene/Node2D.hpp"

namespace game {

class CButton;
class ShiftCodeField;

class MapSettingsMenu : public platform::Node2D {
public:
    explicit MapSettingsMenu(std::string name = "MapSettingsMenu") : platform::Node2D(std::move(name)) {}
    const char* class_name() const override { return "MapSettingsMenu"; }

    /// The start button (`CLabel2`), or nullptr when the layout lacks it.
    CButton* get_start_button() const;
    /// Covers the screen and closes the input gate; the shift starts once the cover is complete.
    /// Not taken while the screen is still uncovering, which refuses the cover, nor while the
    /// code field holds a wrong code (its note says why).
    void start();

    /// The start button was clicked and the shift waits for the cover.
    bool starting = false;

protected:
    void _ready() override;

private:
    void on_faded_in();

    ShiftCodeField* code_field_ = nullptr;
    std::optional<ShiftSpec> coded_;  // the shift of the code typed, taken at the start
};

}  // namespace game
