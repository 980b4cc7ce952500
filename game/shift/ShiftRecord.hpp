#pragma once
// ShiftRecord: what happened in one shift, as the debrief shows it and the
// shift file keeps it: every anomaly and camera fault that came up (when,
// where, how it ended), every wrong report, the map's events, and how the
// shift ended. Moments carry the desk clock (what the debrief counts in) and
// the real seconds since the desk came up (what the shift file counts in).

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Variant.hpp"

namespace platform {
class NodePicture;
}

namespace game {

struct ShiftMoment {
    int clock = 0;    ///< desk clock seconds (0:00 = 0, 6:00 = 360)
    double at = 0.0;  ///< real seconds since the desk came up
};

/// Which seconds a stretch of the shift is counted in: the desk clock's (what the player
/// sees, whatever the clock's speed) or real ones (what the shift file keeps).
enum class Seconds { Real, Clock };

/// The seconds from a to b.
inline double seconds_between(const ShiftMoment& a, const ShiftMoment& b, Seconds unit) {
    return unit == Seconds::Clock ? b.clock - a.clock : b.at - a.at;
}

/// One anomaly, or one camera fault (a malfunction), from its appearance to its end.
struct AnomalyMark {
    bool malfunction = false;
    std::string key;          ///< the object key as the trace names it; "" for a malfunction
    int camera = 0;
    std::string state;        ///< the state it showed; a malfunction's type number
    std::string categories;   ///< the report categories that fix it, comma separated
    ShiftMoment appeared;
    std::optional<ShiftMoment> fixed;  ///< when the fixing report's result came; none: still standing
    ShiftMoment reported;     ///< when the report that fixed it was sent (with `fixed` only)
    std::string fixed_by;     ///< the category of the report that fixed it
    /// The camera as it showed the anomaly, drawn when it appeared (null without a window).
    std::shared_ptr<platform::NodePicture> picture;

    /// From appearance to the fixing report's result, or to `end` while standing.
    double stood(const ShiftMoment& end, Seconds unit = Seconds::Real) const {
        return seconds_between(appeared, fixed ? *fixed : end, unit);
    }
    /// From appearance to the sending of the report that fixed it (fixed ones only).
    double reaction(Seconds unit = Seconds::Real) const { return seconds_between(appeared, reported, unit); }
};

struct WrongReport {
    std::string category;
    int camera = 0;
    ShiftMoment at;
};

/// A map script's event: its deadly end of the shift, or its failure.
struct MapEvent {
    static constexpr const char* DEADLY = "deadly";
    static constexpr const char* SCRIPT_FAILED = "script_failed";
    std::string script;  ///< the script's key (its file name without .lua)
    std::string kind;
    ShiftMoment at;
};

struct ShiftRecord {
    static constexpr const char* BY_CLOCK = "clock";
    static constexpr const char* BY_BUDGET = "budget";
    static constexpr const char* BY_EVENT = "event";
    /// Won by the hidden test key: no shift of the player's, kept in no record.
    static constexpr const char* BY_KEY = "key";

    std::string map;
    platform::Dictionary rules;
    std::string code;         ///< the shift code that starts this shift again
    std::string started;      ///< local date and time the shift was loaded, "YYYY-MM-DD_HH-MM-SS"
    int camera_count = 0;
    bool ended = false;
    bool won = false;
    std::string cause;        ///< BY_CLOCK, BY_KEY, BY_BUDGET or BY_EVENT
    std::string event_script; ///< the script whose event ended it (BY_EVENT)
    int standing_at_loss = 0; ///< anomalies standing when the budget ran out (BY_BUDGET)
    int drained_seconds = 0;  ///< real seconds too many stood, all stretches together (BY_BUDGET)
    ShiftMoment end;
    std::string end_time;     ///< the clock as the result screen shows it, "M:SS"
    std::vector<AnomalyMark> anomalies;
    std::vector<WrongReport> wrong_reports;
    std::vector<MapEvent> events;
    /// Camera id -> the camera as the shift opened, every object in its start state.
    std::vector<std::shared_ptr<platform::NodePicture>> start_pictures;

    int appeared() const { return static_cast<int>(anomalies.size()); }
    int found() const;
    /// Anomalies and faults left standing at the end.
    int misses() const { return appeared() - found(); }
    /// Mean reaction over the fixed ones; 0 when none was.
    double mean_reaction(Seconds unit = Seconds::Real) const;
    /// The longest one stood (fixed or to the end); 0 when none came up.
    double longest_standing(Seconds unit = Seconds::Real) const;
};

}  // namespace game
