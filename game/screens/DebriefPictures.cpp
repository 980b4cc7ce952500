/*
 * Lays the shift's anomalies out as clickable cards in a snapping scroll list. build works out how
 * many rows and columns fit, then walks the record once, opening a new row whenever the current
 * one is full, and build_card fills each card with the shared debrief helpers. Nodes are only ever
 * added, so build is meant to run once per instance. The cards refer back to the record, which
 * must outlive them.
 */
#include "game/screens/DebriefPictures.hpp"

#include "game/core/Program.hpp"
#include "game/core/TextFormat.hpp"
#include "game/core/TextStore.hpp"
#include "game/screens/DebriefCloseUp.hpp"
#include "game/screens/DebriefParts.hpp"
#include "game/ui/CButton.hpp"
#include "platform/nodes/ScrollContainer.hpp"
#include "platform/nodes/VBoxContainer.hpp"

namespace game {
namespace {

using platform::Vector2;

constexpr int CAPTION_FONT = 22;
constexpr int CARD_FONT = 24;

}  // namespace

void DebriefPictures::build(const ShiftRecord& record, Vector2 size) {
    auto* scroll = add(std::make_unique<platform::ScrollContainer>("scroll"));
    // Whole rows in view, and the scroll resting on whole rows only: no card is ever cut.
    const double pitch = CARD_HEIGHT + ROW_GAP;
    // The last row needs no gap below it, hence the added ROW_GAP: a height of 414 gives 420 / 210
    // = 2 rows, 413 gives 1. A box lower than one card still shows a whole row and is overrun.
    const int rows_in_view = std::max(1, static_cast<int>((size.y + ROW_GAP) / pitch));
    scroll->size = {size.x, rows_in_view * pitch - ROW_GAP};
    scroll->snap_step = pitch;
    auto* list = scroll->add(std::make_unique<platform::VBoxContainer>("list"));
    list->separation = ROW_GAP;
    // A width of 1750 gives 5 cards, 1749 gives 4. The minimum of 1 matters: with 0 the test for a
    // full row would never hold again after the first card, and all cards would share one row.
    const int per_row = std::max(1, static_cast<int>(size.x / CARD_WIDTH));
    platform::Control* row = nullptr;
    int in_row = 0;
    for (const auto& mark : record.anomalies) {
        // Malfunctions get no card. As rows are made only for a card, a shift with nothing but
        // malfunctions leaves row null and gets the "no anomalies" text.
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
    auto button = std::make_unique<CButton>();
    button->set_name("card");
    button->disable_textkey = true;
    button->color_rect_at_start = true;
    button->position = {x, 0.0};
    button->size = {CARD_WIDTH - 14.0, CARD_HEIGHT};
    auto* card = row.add(std::move(button));
    // The handler holds a reference into the record's anomaly list, so that list must not be
    // changed or replaced while the card can be clicked.
    card->clicked.connect(card->lifetime(), [&mark] { DebriefCloseUp::open(mark); });
    debrief::add_picture(*card, debrief::before_picture(record, mark), {4.0, 0.0}, {PICTURE_WIDTH, PICTURE_HEIGHT},
                         text.get_text("db_before"), CAPTION_FONT);
    debrief::add_picture(*card, mark.picture, {12.0 + PICTURE_WIDTH, 0.0}, {PICTURE_WIDTH, PICTURE_HEIGHT},
                         text.get_text("db_after"), CAPTION_FONT);
    // The pictures end at 118 (caption 28 plus 90). Three lines of 28 from 120 end at 204, exactly
    // CARD_HEIGHT, so a change to a font, a line or the picture height must keep this sum.
    const double y = PICTURE_HEIGHT + 30.0;
    const Vector2 line{CARD_WIDTH - 24.0, 28.0};
    debrief::add_text(*card, {6.0, y}, line, debrief::first_category_title(mark.categories), CARD_FONT, debrief::TEXT);
    debrief::add_text(*card, {6.0, y + 28.0}, line, clock_text(mark.appeared.clock) + " · " + debrief::camera_title(mark.camera),
                      CARD_FONT, debrief::DIM_TEXT);
    debrief::add_text(*card, {6.0, y + 56.0}, line, debrief::outcome_text(mark), CARD_FONT,
                      mark.fixed ? debrief::FIXED : debrief::STANDING);
}

}  // namespace game
