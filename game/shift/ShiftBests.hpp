#pragma once
// ShiftBests: the player's records, kept in the save per map and rule set
// (section "records", key = map id, value = rule set -> record): the best
// result — a won shift, else the longest time survived — and the fewest
// anomalies missed in a won shift. A save from before records has none; a
// record the save spoils is dropped with one warning and the next shift
// starts it anew.

#include <optional>
#include <string>

#include "game/shift/ShiftRecord.hpp"
#include "platform/core/Variant.hpp"

namespace game {

class ShiftBests {
public:
    static constexpr const char* SECTION = "records";

    struct Best {
        bool won = false;
        int survived = 0;          ///< desk clock seconds of the longest shift
        int fewest_misses = -1;    ///< over won shifts; -1 before one was won
    };

    /// The rule set as one text, every rule of the shift setup in its fixed order
    /// ("endless_mode=false;god_mode=false;..."); a rule the dictionary lacks takes its default.
    static std::string rules_key(const platform::Dictionary& rules);
    /// The record of the map under the rules, if a shift was played with them.
    static std::optional<Best> get(const std::string& map, const platform::Dictionary& rules);
    /// Enters an ended shift; true when it beat a record that stood before (a first shift
    /// sets the record without beating one).
    static bool enter(const ShiftRecord& shift);
    /// The line the play menu shows under the map's name, for the rules in force now.
    static std::string describe(const std::string& map);
};

}  // namespace game
