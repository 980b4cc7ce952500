#pragma once
// MapIcon: one map's picture in the play menu. The selected map's icon
// darkens to 40 % grey, the others return to full brightness; a press of the
// left mouse button over an icon that is not selected (through the main
// input, so the input gate silences it) signals `clicked`.

#include <string>

#include "platform/core/Signal.hpp"
#include "platform/nodes/TextureRect.hpp"

namespace game {

class PlayMenu;

class MapIcon : public platform::TextureRect {
public:
    explicit MapIcon(std::string name = "MapIcon") : platform::TextureRect(std::move(name)) {}
    const char* class_name() const override { return "MapIcon"; }

    void _process(double delta) override;

    /// The play menu that holds this icon; until it is set the icon does nothing.
    PlayMenu* menu = nullptr;
    std::string map;
    /// True while the mouse is over the icon.
    bool pointed = false;
    platform::Color color_default{1.0, 1.0, 1.0, 1.0};
    platform::Color color_selected{0.4, 0.4, 0.4, 1.0};

    /// The player pressed the mouse on this icon while another map was selected.
    platform::Signal<> clicked;

protected:
    void _ready() override;

private:
    // Moves red, green and blue of the tint toward level; alpha is left alone.
    void tint_toward(double level, double step);
};

}  // namespace game
