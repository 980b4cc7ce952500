#include "game/screens/DebriefPictures.hpp"

#include "game/core/Program.hpp"
#include "game/core/TextFormat.hpp"
#include "game/core/TextStore.hpp"
#include "game/screens/DebriefParts.hpp"
#include "platform/nodes/ColorRect.hpp"
#include "platform/nodes/Label.hpp"
#include "platform/nodes/ScrollContainer.hpp"
#include "platform/nodes/TextureRect.hpp"
#include "platform/nodes/VBoxContainer.hpp"
#include "platform/scene/NodePicture.hpp"

namespace game {
namespace {

using platform::Vector2;

constexpr int CAPTION_FONT = 22;
constexpr int CARD_FONT = 24;

}  // namespace

void DebriefPictures::build(const ShiftRecord& record, Vector2 size) {
    auto* scroll = add(std::make_unique<platform::ScrollContainer>("scroll"));
    scroll->size = size;
    auto* list = scroll->add(std::make_unique<platform::VBoxContainer>("list"));
    list->separation = 6.0;
    const int per_row = std::max(1, static_cast<int>(size.x / CARD_WIDTH));
    platform::Control* row = nullptr;
    int in_row = 0;
    for (const auto& mark : record.anomalies) {
        if (mark.malfunction) continue;
        if (!row || in_row == per_row) {
            row = list->add(std::make_unique<platform::Control>("row"));
            row->size = {size.x, CARD_HEIGHT};
            row->mouse_filter = platform::Control::MouseFilter::Ignore;
            in_row = 0;
        }
        build_card(*row, record, mark, in_row++ * CARD_WIDTH);
    }
    if (!row) debrief::add_text(*this, {0.0, 0.0}, {size.x, 60.0}, TextParser().get_text("db_no_anomalies"), CARD_FONT, debrief::DIM_TEXT);
}

void DebriefPictures::build_card(platform::Node& row, const ShiftRecord& record, const AnomalyMark& mark, double x) {
    const auto& text = TextParser();
    auto* card = debrief::add_rect(row, {x, 0.0}, {CARD_WIDTH - 14.0, CARD_HEIGHT}, platform::Color(0.02, 0.035, 0.028, 1.0));
    const auto before = mark.camera >= 0 && mark.camera < static_cast<int>(record.start_pictures.size())
                            ? record.start_pictures[static_cast<std::size_t>(mark.camera)] : nullptr;
    add_picture(*card, before, 4.0, text.get_text("db_before"));
    add_picture(*card, mark.picture, 12.0 + PICTURE_WIDTH, text.get_text("db_after"));
    const double y = PICTURE_HEIGHT + 30.0;
    const Vector2 line{CARD_WIDTH - 24.0, 28.0};
    debrief::add_text(*card, {6.0, y}, line, debrief::first_category_title(mark.categories), CARD_FONT, debrief::TEXT);
    debrief::add_text(*card, {6.0, y + 28.0}, line, clock_text(mark.appeared.clock) + " · " + debrief::camera_title(mark.camera),
                      CARD_FONT, debrief::DIM_TEXT);
    debrief::add_text(*card, {6.0, y + 56.0}, line, debrief::outcome_text(mark), CARD_FONT,
                      mark.fixed ? debrief::FIXED : debrief::STANDING);
}

void DebriefPictures::add_picture(platform::Node& card, const std::shared_ptr<platform::NodePicture>& picture, double x,
                                  const std::string& caption) {
    debrief::add_text(card, {x, 0.0}, {PICTURE_WIDTH, 28.0}, caption, CAPTION_FONT, debrief::DIM_TEXT);
    const Vector2 pos{x, 28.0};
    if (auto texture = picture ? picture->texture() : nullptr) {
        auto rect = std::make_unique<platform::TextureRect>("picture");
        rect->position = pos;
        rect->size = {PICTURE_WIDTH, PICTURE_HEIGHT};
        rect->set_texture(texture);
        rect->mouse_filter = platform::Control::MouseFilter::Ignore;
        card.add(std::move(rect));
        return;
    }
    debrief::add_rect(card, pos, {PICTURE_WIDTH, PICTURE_HEIGHT}, platform::Color(0.06, 0.08, 0.07, 1.0));
    auto* none = debrief::add_text(card, pos, {PICTURE_WIDTH, PICTURE_HEIGHT}, TextParser().get_text("db_no_picture"), CAPTION_FONT,
                                   debrief::DIM_TEXT);
    none->horizontal_alignment = platform::Label::HAlign::Center;
}

}  // namespace game
