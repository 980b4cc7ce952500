/*
 * Builds the game screen without running a shift and measures the rectangles its controls cover.
 * The constructor refreshes the text of the labels once; areas() and caption_band() then put their
 * own texts into the held screen before they measure, so both change it. When the screen did not
 * build, they return nothing or an area without size.
 */
#include "tools/HudAreas.hpp"

#include <algorithm>

#include "game/core/GameContext.hpp"
#include "game/core/Program.hpp"
#include "game/shift/CaptionBar.hpp"
#include "game/shift/TheGame.hpp"
#include "game/ui/CLabel.hpp"
#include "platform/nodes/Label.hpp"
#include "platform/scene/Control.hpp"

namespace tools {
namespace {

// The rectangle a control covers on the screen: its own, or its text's where that is larger.
platform::Rect2 covered_rect(const platform::Control& c) {
    platform::Vector2 size = c.size;
    if (const auto* label = dynamic_cast<const platform::Label*>(&c)) {
        const platform::Vector2 text = label->get_minimum_size();
        size = {std::max(size.x, text.x), std::max(size.y, text.y)};
    }
    // The corner takes the whole transform, but the size takes the basis alone, or the control's
    // offset would be added to its width and height.
    const auto xf = c.get_global_transform();
    return {xf.xform({0, 0}), xf.basis_xform(size)};
}

void collect(const platform::Node& node, std::vector<HudArea>& out) {
    const auto* item = dynamic_cast<const platform::CanvasItem*>(&node);
    // Returning here drops the children too, since they are hidden or clear with their parent.
    if (item && (!item->visible || item->global_modulate().a <= 0.0)) return;
    if (const auto* control = dynamic_cast<const platform::Control*>(&node)) {
        const platform::Rect2 r = covered_rect(*control);
        if (r.has_area()) out.push_back({node.name(), r});
    }
    for (const auto& child : node.children()) collect(*child, out);
}

}  // namespace

HudAreas::HudAreas() : screen_(game::Game().inst_scene("the_game")) {
    if (!screen_) return;
    // Labels that take their text from a text key get it when a shift shows them.
    std::vector<platform::Node*> todo{screen_.get()};
    while (!todo.empty()) {
        platform::Node* n = todo.back();
        todo.pop_back();
        if (auto* label = dynamic_cast<game::CLabel*>(n)) label->refresh();
        for (const auto& child : n->children()) todo.push_back(child.get());
    }
}

HudAreas::~HudAreas() = default;

HudArea HudAreas::caption_band(bool top, const std::vector<std::string>& lines) {
    HudArea band{"caption", {}};
    auto* bar = screen_ ? screen_->get_node_as<game::CaptionBar>("hud/caption") : nullptr;
    auto* backing = bar ? bar->get_node_as<platform::Control>("backing") : nullptr;
    if (!backing) return band;
    // Written on each call, because an earlier one may have left the bar at the other place.
    bar->position = top ? bar->top_offset : platform::Vector2();
    for (const auto& line : lines) {
        bar->show_text(line);
        const platform::Rect2 r = covered_rect(*backing);
        if (r.size.x > band.rect.size.x) band.rect = r;
    }
    return band;
}

std::vector<HudArea> HudAreas::areas(const std::vector<std::string>& camera_names) {
    std::vector<HudArea> out;
    if (!screen_) return out;
    const platform::Node* hud = screen_->get_node(game::TheGame::HUD);
    if (!hud) return out;
    auto* name_label = screen_->get_node_as<platform::Label>(game::TheGame::CAMERA_NAME_LABEL);
    std::string widest;
    // Below zero, so that even a name of width 0 is taken as the widest so far.
    double widest_width = -1.0;
    for (const auto& name : camera_names) {
        if (!name_label) break;
        name_label->text = name;
        const double w = name_label->get_minimum_size().x;
        if (w > widest_width) widest_width = w, widest = name;
    }
    // The loop left the last name in the label; collect() has to measure the widest one.
    if (name_label) name_label->text = widest;
    collect(*hud, out);
    return out;
}

}  // namespace tools
