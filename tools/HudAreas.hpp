#pragma once
// HudAreas: where the HUD of the game screen covers the camera picture, read
// from the screen's own layout (src/scenes/the_game.layout), so the check moves
// with a moved button. An area is a control below the layout's HUD group that a
// shift shows all the time: visible, with a tint whose alpha is above 0 (the
// report's pending mark and its answer, which show for a moment after a report,
// start clear and are left out). Its rectangle is the control's, or its text's
// where the text is larger. The camera-name label shows the camera's name, so
// the areas belong to one camera: its label is as wide as the widest of the
// names it may show (one per language). The captions' band starts clear too
// and is asked for on its own, at the place the camera puts it.
//
//   tools::HudAreas hud;                     // needs a started game::Program
//   for (const auto& a : hud.areas({"Backyard", "Двор"})) use(a.name, a.rect);

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Rect2.hpp"
#include "platform/scene/Node.hpp"

namespace tools {

struct HudArea {
    std::string name;  ///< the control's node name, e.g. "back_to_menu"
    platform::Rect2 rect;
};

class HudAreas {
public:
    /// Builds the game screen's layout once; no areas when it does not build (its error is logged).
    HudAreas();
    ~HudAreas();
    /// The areas of a camera whose name label may show any of camera_names.
    std::vector<HudArea> areas(const std::vector<std::string>& camera_names);
    /// The captions' band ("caption"), which shows while a sound plays on the camera with the
    /// Captions option on: at its place in the layout, or moved to the top, as wide as the
    /// widest of `lines` (all the camera's captions side by side, one line per language);
    /// none (no area) when the layout has no band.
    HudArea caption_band(bool top, const std::vector<std::string>& lines);

private:
    std::unique_ptr<platform::Node> screen_;
};

}  // namespace tools
