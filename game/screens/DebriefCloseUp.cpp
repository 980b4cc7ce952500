/*
 * Fills the close-up popup with one anomaly's two pictures and two centred lines of text. The
 * static open asks the game for the menu and passes the mark to show, which reads it while
 * building the nodes and keeps no reference to it. The opening picture comes from the shift log's
 * current record, so the mark has to belong to that record. _exit_tree undoes the one change made
 * outside the popup, the hidden cursor.
 */
#include "game/screens/DebriefCloseUp.hpp"

#include "game/core/GameContext.hpp"
#include "game/core/Program.hpp"
#include "game/core/TextFormat.hpp"
#include "game/core/TextStore.hpp"
#include "game/screens/DebriefParts.hpp"
#include "game/shift/ShiftLog.hpp"
#include "game/ui/CMenu.hpp"
#include "platform/core/Log.hpp"
#include "platform/nodes/Button.hpp"
#include "platform/nodes/Label.hpp"

namespace game {

using platform::Vector2;

void DebriefCloseUp::open(const AnomalyMark& mark) {
    if (auto* popup = dynamic_cast<DebriefCloseUp*>(Game().new_menu(nullptr, "debrief_picture")))
        popup->show(mark);
    else
        platform::log::error("the debrief's close-up popup is not a DebriefCloseUp");
}

// Tied to leaving the tree rather than to close, so the cursor returns whichever way the popup
// goes. If show found the cursor already hidden, the weak handle is empty and the cursor stays
// hidden.
void DebriefCloseUp::_exit_tree() {
    if (auto* cursor = hidden_cursor_.get()) cursor->show();
}

void DebriefCloseUp::show(const AnomalyMark& mark) {
    auto* panel = dynamic_cast<platform::Control*>(find_child("panel"));
    auto* box = dynamic_cast<platform::Control*>(find_child("content"));
    if (!panel || !box) {
        platform::log::error("the debrief's close-up lacks its panel or content");
        return;
    }
    // A click anywhere closes it: a click area under everything drawn on the panel.
    auto anywhere = std::make_unique<platform::Button>("anywhere");
    anywhere->size = panel->size;
    anywhere->modulate.a = 0.0;
    anywhere->pressed.connect(lifetime(), [this] { close(); });
    // Index 0 puts the area beneath the panel's other children. The pictures and texts added below
    // ignore the mouse, so clicks on them reach it.
    panel->move_child(panel->add(std::move(anywhere)), 0);

    const ShiftRecord& record = Game().shift_log->record();
    const auto& text = TextParser();
    // Centres the pair: a box 1700 wide leaves (1700 - 1600 - 40) / 2 = 30 on each side. Below
    // 1640 this turns negative and the pair sticks out evenly.
    const double left = (box->size.x - 2 * PICTURE_WIDTH - GAP) / 2;
    const Vector2 picture{PICTURE_WIDTH, PICTURE_HEIGHT};
    debrief::add_picture(*box, debrief::before_picture(record, mark), {left, 0.0}, picture, text.get_text("db_before"), CAPTION_FONT);
    debrief::add_picture(*box, mark.picture, {left + PICTURE_WIDTH + GAP, 0.0}, picture, text.get_text("db_after"), CAPTION_FONT);
    // The caption strip is 36 high (font 30 plus 6), so the pictures end at 486 and the text
    // starts at 500.
    const double y = PICTURE_HEIGHT + CAPTION_FONT + 20.0;
    const std::string where = debrief::first_category_title(mark.categories) + " · " + clock_text(mark.appeared.clock) + " · " +
                              debrief::camera_title(mark.camera);
    auto* what = debrief::add_text(*box, {0.0, y}, {box->size.x, 44.0}, where, LINE_FONT, debrief::TEXT);
    what->horizontal_alignment = platform::Label::HAlign::Center;
    auto* outcome = debrief::add_text(*box, {0.0, y + 46.0}, {box->size.x, 44.0}, debrief::outcome_text(mark), LINE_FONT,
                                      mark.fixed ? debrief::FIXED : debrief::STANDING);
    outcome->horizontal_alignment = platform::Label::HAlign::Center;

    if (auto* cursor = dynamic_cast<platform::CanvasItem*>(Game().cursor); cursor && cursor->visible) {
        hidden_cursor_ = platform::Weak<platform::CanvasItem>(cursor);
        cursor->hide();
    }
}

void DebriefCloseUp::close() {
    if (CMenu* menu = Game().find_menu_in_node(this)) menu->close();
}

}  // namespace game
