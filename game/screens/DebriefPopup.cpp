/*
 * Puts the debrief together from the shift log's current record when the popup enters the tree.
 * _ready stacks four parts in the layout's content box: the cause line, the totals, the timeline
 * and the cards. The static text functions depend only on the record they are given and the game's
 * texts, so they can be used without a popup.
 */
#include "game/screens/DebriefPopup.hpp"

#include "game/core/GameContext.hpp"
#include "game/core/Program.hpp"
#include "game/core/TextFormat.hpp"
#include "game/core/TextStore.hpp"
#include "game/screens/DebriefParts.hpp"
#include "game/screens/DebriefPictures.hpp"
#include "game/screens/DebriefTimeline.hpp"
#include "game/shift/ShiftLog.hpp"
#include "platform/core/Log.hpp"
#include "platform/nodes/Label.hpp"

namespace game {
namespace {

using platform::Vector2;

}  // namespace

std::string DebriefPopup::event_title(const ShiftRecord& record) {
    // NO_TEXT marks a key the texts lack; comparing with it keeps that marker off the screen.
    const std::string title = TextParser().get_text("event_" + record.map + "_" + record.event_script);
    return title == TextStore::NO_TEXT ? record.event_script : title;
}

// The order of the tests decides: a won shift is told apart only by key or not, and a loss not
// caused by an event reads as a loss by budget.
std::string DebriefPopup::cause_text(const ShiftRecord& r) {
    const auto& text = TextParser();
    if (r.won) return fill_text(text.get_text(r.cause == ShiftRecord::BY_KEY ? "db_won_by_key" : "db_won"), {r.end_time});
    if (r.cause == ShiftRecord::BY_EVENT) return fill_text(text.get_text("db_lost_event"), {r.end_time, event_title(r)});
    return fill_text(text.get_text("db_lost_budget"), {r.end_time});
}

std::string DebriefPopup::totals_text(const ShiftRecord& r) {
    // With nothing found there is no reaction to average, so mean_reaction is not called and "-"
    // stands in its place. The values must keep the order of the places in "db_totals".
    const bool any_fixed = r.found() > 0;
    return fill_text(TextParser().get_text("db_totals"),
                     {std::to_string(r.found()), std::to_string(r.appeared()), std::to_string(r.wrong_reports.size()),
                      any_fixed ? debrief::span_text(r.mean_reaction(Seconds::Clock)) : "-",
                      debrief::span_text(r.longest_standing(Seconds::Clock))});
}

void DebriefPopup::_ready() {
    auto* panel = find_child("panel");
    auto* box = dynamic_cast<platform::Control*>(find_child("content"));
    // The panel is only checked for, while the content box is what gets filled. On this early
    // return timeline() stays null even after _ready.
    if (!panel || !box) {
        platform::log::error("the debrief's layout lacks its panel or content");
        return;
    }
    const ShiftRecord& record = Game().shift_log->record();
    const Vector2 size = box->size;
    auto* cause = debrief::add_text(*box, {0.0, 0.0}, {size.x, 48.0}, cause_text(record), 36,
                                    record.won ? debrief::FIXED : debrief::STANDING);
    cause->horizontal_alignment = platform::Label::HAlign::Center;
    auto* totals = debrief::add_text(*box, {0.0, 50.0}, {size.x, 44.0}, totals_text(record), 30, debrief::TEXT);
    totals->horizontal_alignment = platform::Label::HAlign::Center;
    // The timeline takes 62% of the full height and the cards get what the fixed parts leave: at
    // 1000 high, the timeline is 620, and the cards start at 734 with 266 left, enough for one row
    // of 204.
    const double timeline_h = size.y * 0.62;
    timeline_ = box->add(std::make_unique<DebriefTimeline>());
    timeline_->position = {0.0, 104.0};
    timeline_->build(record, {size.x, timeline_h});
    auto* pictures = box->add(std::make_unique<DebriefPictures>());
    pictures->position = {0.0, 114.0 + timeline_h};
    pictures->build(record, {size.x, size.y - 114.0 - timeline_h});
}

}  // namespace game
