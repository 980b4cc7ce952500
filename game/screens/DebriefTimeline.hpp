#pragma once
// DebriefTimeline: the shift drawn along the desk clock, one row per camera.
// Each anomaly is a bar from its appearance to the report that fixed it (green)
// or to the end of the shift (red), named by its category; bars at one time on
// one camera lie in lanes one above the other; a camera fault is a
// blue bar; a wrong report an orange tick on its camera's row; a map event a
// yellow line across all rows.

#include <string>
#include <vector>

#include "game/shift/ShiftRecord.hpp"
#include "platform/scene/Node2D.hpp"

namespace game {

class DebriefTimeline : public platform::Node2D {
public:
    static constexpr double LABEL_WIDTH = 250.0;
    static constexpr double AXIS_HEIGHT = 34.0;

    explicit DebriefTimeline(std::string name = "DebriefTimeline") : platform::Node2D(std::move(name)) {}
    const char* class_name() const override { return "DebriefTimeline"; }

    /// Draws the record into a box of size (axis, rows and legend).
    void build(const ShiftRecord& record, platform::Vector2 size);

    /// The clock seconds the bar runs to: six minutes, or the end of a longer shift.
    static int span_of(const ShiftRecord& record);

    /// What the rows show, top to bottom: one text per mark, for tests and readers.
    std::vector<std::string> row_texts;

    /// The bars of one camera's row: its marks in the order they came, and the lane of each.
    struct Row {
        std::vector<const AnomalyMark*> marks;
        std::vector<int> lane;
        int lanes = 1;
    };
    static Row row_of(const ShiftRecord& record, int camera);
    /// The height of each row in rows_height: a row of several lanes is taller, so that bars at
    /// one time on one camera stay bars, not lines.
    static std::vector<double> row_heights(const std::vector<Row>& rows, double rows_height);

private:
    double x_of(int clock) const;
    void build_axis(double rows_height);
    void build_row(const ShiftRecord& record, int camera, const Row& row, double y, double h);
    void build_events(const ShiftRecord& record, double rows_height);
    void build_legend(double y);

    double bar_x_ = 0.0;
    double bar_w_ = 0.0;
    double width_ = 0.0;
    int span_ = 360;
};

}  // namespace game
