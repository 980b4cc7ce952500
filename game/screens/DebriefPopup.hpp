#pragma once
// DebriefPopup: the popup "debrief", opened from the result screen: how the
// shift ended and why, the totals players compare, the timeline of every
// camera, and a card with the before and after picture of each anomaly.

#include <string>

#include "platform/scene/Node2D.hpp"

namespace game {

class DebriefTimeline;
struct ShiftRecord;

class DebriefPopup : public platform::Node2D {
public:
    explicit DebriefPopup(std::string name = "DebriefPopup") : platform::Node2D(std::move(name)) {}
    const char* class_name() const override { return "DebriefPopup"; }

    /// The name of the map event that ended the shift, from the map's texts
    /// ("event_<map>_<script>"); a map that names none gives the script's own name.
    static std::string event_title(const ShiftRecord& record);
    /// "Lost at 3:12: too many anomalies stood unreported", or how else it ended.
    static std::string cause_text(const ShiftRecord& record);
    /// "Found: 4 of 7   Wrong reports: 2   ...".
    static std::string totals_text(const ShiftRecord& record);

    /// The timeline built from the last shift, or nullptr before _ready.
    DebriefTimeline* timeline() const { return timeline_; }

protected:
    void _ready() override;

private:
    DebriefTimeline* timeline_ = nullptr;
};

}  // namespace game
