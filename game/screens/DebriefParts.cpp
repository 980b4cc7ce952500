/*
 * Builds the nodes and words that the debrief's views share. Each add helper creates a node, sets
 * it up and moves it into the parent, which owns it from then on; the pointer handed back is for
 * further adjustment, such as alignment. All these nodes ignore the mouse, so a button they lie on
 * still gets the click. The word helpers keep no state, and those that need a title or a name ask
 * the game for it on each call.
 */
#include "game/screens/DebriefParts.hpp"

#include <algorithm>
#include <cmath>

#include "game/anomaly/CAnomalySystem.hpp"
#include "game/content/LocationLoader.hpp"
#include "game/core/GameContext.hpp"
#include "game/core/Program.hpp"
#include "game/core/TextFormat.hpp"
#include "game/core/TextStore.hpp"
#include "game/ui/CLabel.hpp"
#include "platform/nodes/ColorRect.hpp"
#include "platform/nodes/TextureRect.hpp"
#include "platform/scene/NodePicture.hpp"

namespace game::debrief {

platform::ColorRect* add_rect(platform::Node& parent, platform::Vector2 pos, platform::Vector2 size,
                              const platform::Color& color) {
    auto rect = std::make_unique<platform::ColorRect>("rect");
    rect->position = pos;
    rect->size = size;
    rect->color = color;
    rect->mouse_filter = platform::Control::MouseFilter::Ignore;
    return parent.add(std::move(rect));
}

platform::Label* add_text(platform::Node& parent, platform::Vector2 pos, platform::Vector2 size,
                          const std::string& text, int font_size, const platform::Color& color) {
    auto label = std::make_unique<CLabel>("text");
    label->position = pos;
    label->size = size;
    label->text = text;
    label->font_size = font_size;
    label->font_color = color;
    label->vertical_alignment = platform::Label::VAlign::Center;
    label->mouse_filter = platform::Control::MouseFilter::Ignore;
    return parent.add(std::move(label));
}

void add_picture(platform::Node& parent, const std::shared_ptr<platform::NodePicture>& picture, platform::Vector2 pos,
                 platform::Vector2 size, const std::string& caption, int font_size) {
    // The caption strip comes on top of size: with font 22 it is 28 high, so a picture 90 high
    // placed at y 0 covers 28 to 118. Callers must leave room for both.
    const double caption_h = font_size + 6.0;
    add_text(parent, pos, {size.x, caption_h}, caption, font_size, DIM_TEXT);
    const platform::Vector2 at{pos.x, pos.y + caption_h};
    // A missing picture and a picture without a texture end alike, in the flat box below.
    if (auto texture = picture ? picture->texture() : nullptr) {
        auto rect = std::make_unique<platform::TextureRect>("picture");
        rect->position = at;
        rect->size = size;
        rect->set_texture(texture);
        rect->mouse_filter = platform::Control::MouseFilter::Ignore;
        parent.add(std::move(rect));
        return;
    }
    // Added before its text, so that the text is drawn over it.
    add_rect(parent, at, size, platform::Color(0.06, 0.08, 0.07, 1.0));
    auto* none = add_text(parent, at, size, TextParser().get_text("db_no_picture"), font_size, DIM_TEXT);
    none->horizontal_alignment = platform::Label::HAlign::Center;
}

std::shared_ptr<platform::NodePicture> before_picture(const ShiftRecord& record, const AnomalyMark& mark) {
    // With four start pictures, cameras 0 to 3 pass and -1 or 4 gives null. A stored entry may be
    // null as well; add_picture copes with both.
    if (mark.camera < 0 || mark.camera >= static_cast<int>(record.start_pictures.size())) return nullptr;
    return record.start_pictures[static_cast<std::size_t>(mark.camera)];
}

std::string category_title(const std::string& category) {
    return Game().anomaly_system->get_category_string(category);
}

std::string first_category_title(const std::string& categories) {
    // Without a comma, find gives npos and substr takes the whole string; "a,b" gives "a". An
    // empty first part returns "" without asking the anomaly system for a title.
    const std::string first = categories.substr(0, categories.find(','));
    return first.empty() ? "" : category_title(first);
}

// A negative stretch counts as 0, and halves round up: 43.4 gives "0:43", 43.5 gives "0:44".
std::string span_text(double clock_seconds) { return clock_text(static_cast<int>(std::lround(std::max(0.0, clock_seconds)))); }

// The fix time is read only after the check that there is one.
std::string outcome_text(const AnomalyMark& mark) {
    if (!mark.fixed) return TextParser().get_text("db_standing");
    return fill_text(TextParser().get_text("db_fixed_in"), {span_text(seconds_between(mark.appeared, *mark.fixed, Seconds::Clock))});
}

std::string camera_title(int camera) { return Game().location_loader->get_camera_name(camera); }

}  // namespace game::debrief
