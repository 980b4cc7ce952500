/*
 * Works out a shift's summary figures afresh from its marks on each call, so no running totals
 * need upkeep.
 */
#include "game/shift/ShiftRecord.hpp"

#include <algorithm>

namespace game {

int ShiftRecord::found() const {
    return static_cast<int>(std::count_if(anomalies.begin(), anomalies.end(), [](const AnomalyMark& m) { return m.fixed.has_value(); }));
}

double ShiftRecord::mean_reaction(Seconds unit) const {
    double sum = 0.0;
    int n = 0;
    for (const auto& m : anomalies)
        if (m.fixed) {
            sum += m.reaction(unit);
            ++n;
        }
    return n ? sum / n : 0.0;
}

double ShiftRecord::longest_standing(Seconds unit) const {
    double longest = 0.0;
    // Needs end set first: while that is still zero, a standing mark that appeared at 50 yields
    // -50 and loses to 0.
    for (const auto& m : anomalies) longest = std::max(longest, m.stood(end, unit));
    return longest;
}

}  // namespace game
