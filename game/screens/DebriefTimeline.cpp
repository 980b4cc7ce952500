#include "game/screens/DebriefTimeline.hpp"

#include <algorithm>

#include "game/core/Program.hpp"
#include "game/core/TextFormat.hpp"
#include "game/core/TextStore.hpp"
#include "game/screens/DebriefParts.hpp"
#include "platform/nodes/Label.hpp"

namespace game {
namespace {

using platform::Vector2;

constexpr double LEGEND_HEIGHT = 40.0;
constexpr int ROW_FONT = 28;
constexpr int MARK_FONT = 24;
constexpr int WRONG_FONT = 22;
constexpr double MIN_BAR = 10.0;
// A row's parts: the names above its bars, each lane of bars (the least and the most one is
// drawn), and the wrong reports' ticks below.
constexpr double NAMES_HEIGHT = 30.0;
constexpr double LANE_HEIGHT = 16.0;
constexpr double MAX_LANE_HEIGHT = 24.0;
constexpr double WRONG_HEIGHT = 24.0;

double height_needed(int lanes) { return NAMES_HEIGHT + lanes * LANE_HEIGHT + WRONG_HEIGHT; }

}  // namespace

int DebriefTimeline::span_of(const ShiftRecord& record) {
    int last = record.end.clock;
    for (const auto& m : record.anomalies) last = std::max(last, m.fixed ? m.fixed->clock : m.appeared.clock);
    return std::max(360, (last + 59) / 60 * 60);
}

double DebriefTimeline::x_of(int clock) const { return bar_x_ + bar_w_ * std::clamp(clock, 0, span_) / span_; }

void DebriefTimeline::build(const ShiftRecord& record, Vector2 size) {
    span_ = span_of(record);
    width_ = size.x;
    bar_x_ = LABEL_WIDTH + 20.0;
    bar_w_ = size.x - bar_x_ - 30.0;
    row_texts.clear();
    std::vector<Row> rows;
    for (int cam = 0; cam < std::max(1, record.camera_count); ++cam) rows.push_back(row_of(record, cam));
    const double rows_height = size.y - AXIS_HEIGHT - LEGEND_HEIGHT - 10.0;
    const std::vector<double> heights = row_heights(rows, rows_height);
    build_axis(rows_height);
    double y = AXIS_HEIGHT;
    for (std::size_t cam = 0; cam < rows.size(); ++cam) {
        build_row(record, static_cast<int>(cam), rows[cam], y, heights[cam]);
        y += heights[cam];
    }
    build_events(record, rows_height);
    build_legend(AXIS_HEIGHT + rows_height + 10.0);
}

void DebriefTimeline::build_axis(double rows_height) {
    const int step = span_ <= 600 ? 60 : span_ <= 1800 ? 300 : 600;
    for (int t = 0; t <= span_; t += step) {
        const double x = x_of(t);
        debrief::add_rect(*this, {x, AXIS_HEIGHT}, {2.0, rows_height}, debrief::LINE);
        auto* label = debrief::add_text(*this, {x - 50.0, 0.0}, {100.0, AXIS_HEIGHT}, clock_text(t), MARK_FONT, debrief::DIM_TEXT);
        label->horizontal_alignment = platform::Label::HAlign::Center;
    }
}

// Marks of one camera that overlap in time go to lanes of their own, so no bar hides another.
DebriefTimeline::Row DebriefTimeline::row_of(const ShiftRecord& record, int camera) {
    Row row;
    std::vector<int> lane_ends;
    for (const auto& m : record.anomalies) {
        if (m.camera != camera) continue;
        const int until = m.fixed ? m.fixed->clock : record.end.clock;
        std::size_t lane = 0;
        while (lane < lane_ends.size() && lane_ends[lane] > m.appeared.clock) ++lane;
        if (lane == lane_ends.size()) lane_ends.push_back(until);
        lane_ends[lane] = std::max(until, m.appeared.clock + 1);
        row.marks.push_back(&m);
        row.lane.push_back(static_cast<int>(lane));
    }
    row.lanes = std::max<int>(1, static_cast<int>(lane_ends.size()));
    return row;
}

// Each row gets what its lanes need and an even share of the room left; when the lanes need
// more than there is, every row gives up the same part of its own.
std::vector<double> DebriefTimeline::row_heights(const std::vector<Row>& rows, double rows_height) {
    double needed = 0.0;
    for (const Row& r : rows) needed += height_needed(r.lanes);
    std::vector<double> out;
    const double spare = (rows_height - needed) / static_cast<double>(std::max<std::size_t>(1, rows.size()));
    for (const Row& r : rows)
        out.push_back(spare >= 0.0 ? height_needed(r.lanes) + spare : height_needed(r.lanes) * rows_height / needed);
    return out;
}

void DebriefTimeline::build_row(const ShiftRecord& record, int camera, const Row& row, double y, double h) {
    const std::string name = debrief::camera_title(camera);
    debrief::add_rect(*this, {0.0, y + h - 1.0}, {x_of(span_), 1.0}, debrief::LINE);
    debrief::add_text(*this, {0.0, y}, {LABEL_WIDTH, h}, name, ROW_FONT, debrief::TEXT);
    const auto& marks = row.marks;
    const std::vector<int>& lane = row.lane;
    const int lanes = row.lanes;
    // Squeezed rows keep their parts in proportion; roomy ones keep their lanes no thicker
    // than a lane is drawn and give the rest to the names and the ticks.
    const double squeeze = std::min(1.0, h / height_needed(lanes));
    const double lane_h = std::min(MAX_LANE_HEIGHT, (h - (NAMES_HEIGHT + WRONG_HEIGHT) * squeeze) / lanes);
    const double band_h = lane_h * lanes;
    const double names_h = (h - band_h) * NAMES_HEIGHT / (NAMES_HEIGHT + WRONG_HEIGHT);
    const double band_y = y + names_h;
    double names_end = 0.0;  // where the last name written on this row ends
    for (std::size_t i = 0; i < marks.size(); ++i) {
        const AnomalyMark& m = *marks[i];
        const double x0 = x_of(m.appeared.clock);
        const double x1 = std::max(x0 + MIN_BAR, x_of(m.fixed ? m.fixed->clock : record.end.clock));
        const auto& color = m.malfunction ? debrief::MALFUNCTION : m.fixed ? debrief::FIXED : debrief::STANDING;
        const Vector2 bar_pos{x0, band_y + lane[i] * lane_h + 1.0};
        debrief::add_rect(*this, bar_pos, {x1 - x0, lane_h - 2.0}, color);
        // A fault left standing ends in red, as standing anomalies are drawn.
        if (m.malfunction && !m.fixed)
            debrief::add_rect(*this, {x1 - MIN_BAR, bar_pos.y}, {MIN_BAR, lane_h - 2.0}, debrief::STANDING);
        const std::string what = m.malfunction ? TextParser().get_text("db_malfunction") : debrief::first_category_title(m.categories);
        // Named with how long it stood on the clock, the stretch its bar covers.
        const std::string named = what + " " + debrief::span_text(m.stood(record.end, Seconds::Clock));
        auto* label = debrief::add_text(*this, {x0, y}, {1.0, names_h}, named, MARK_FONT, color);
        label->size.x = label->get_minimum_size().x;
        // A name goes after the one before it, and never past the right edge.
        label->position.x = std::max(names_end, std::min(x0, width_ - label->size.x));
        names_end = label->position.x + label->size.x + 16.0;
        row_texts.push_back(name + " " + clock_text(m.appeared.clock) + " " + (m.malfunction ? "malfunction" : m.key) + " " +
                            (m.fixed ? "fixed " + clock_text(m.fixed->clock) : "standing"));
    }
    const double wrong_y = band_y + band_h + 2.0;
    double wrong_end = 0.0;
    for (const auto& w : record.wrong_reports) {
        if (w.camera != camera) continue;
        const double x = x_of(w.at.clock);
        debrief::add_rect(*this, {x - 3.0, wrong_y}, {6.0, y + h - 3.0 - wrong_y}, debrief::WRONG);
        auto* label = debrief::add_text(*this, {x + 8.0, wrong_y}, {1.0, y + h - 2.0 - wrong_y},
                                        debrief::category_title(w.category), WRONG_FONT, debrief::WRONG);
        label->size.x = label->get_minimum_size().x;
        // Near the right edge the name stands before its tick.
        const double after = std::max(x + 8.0, wrong_end);
        label->position.x = after + label->size.x <= width_ ? after : x - 8.0 - label->size.x;
        wrong_end = std::max(wrong_end, label->position.x + label->size.x + 16.0);
        row_texts.push_back(name + " " + clock_text(w.at.clock) + " wrong " + w.category);
    }
}

void DebriefTimeline::build_events(const ShiftRecord& record, double rows_height) {
    for (const auto& e : record.events) {
        const double x = x_of(e.at.clock);
        debrief::add_rect(*this, {x - 2.0, AXIS_HEIGHT}, {4.0, rows_height}, debrief::EVENT);
        row_texts.push_back("event " + clock_text(e.at.clock) + " " + e.script + " " + e.kind);
    }
}

void DebriefTimeline::build_legend(double y) {
    const struct {
        const char* key;
        const platform::Color& color;
    } entries[] = {{"db_legend_fixed", debrief::FIXED},       {"db_legend_standing", debrief::STANDING},
                   {"db_legend_malf", debrief::MALFUNCTION},  {"db_legend_wrong", debrief::WRONG},
                   {"db_legend_event", debrief::EVENT}};
    double x = bar_x_;
    const double w = bar_w_ / 5.0;
    for (const auto& e : entries) {
        debrief::add_rect(*this, {x, y + 12.0}, {26.0, 16.0}, e.color);
        debrief::add_text(*this, {x + 36.0, y}, {w - 40.0, LEGEND_HEIGHT}, TextParser().get_text(e.key), MARK_FONT, debrief::DIM_TEXT);
        x += w;
    }
}

}  // namespace game
