/*
 * Keeps one record per map and rule set in the save and measures ended shifts against it.
 * `rules_key` turns the rules into a text key, `stored_rule_sets` fetches the map's records under
 * those keys, and `read_best` checks the one wanted. `enter` goes through `get` for the old
 * record, merges the new shift into it and stores the map's whole dictionary again. `describe`
 * uses the same path for the settings in force, so both see the same record.
 */
#include "game/shift/ShiftBests.hpp"

#include "game/core/GameContext.hpp"
#include "game/core/Program.hpp"
#include "game/core/SaveStore.hpp"
#include "game/core/SavedValues.hpp"
#include "game/core/TextFormat.hpp"
#include "game/core/TextStore.hpp"
#include "game/shift/MapSettings.hpp"

namespace game {
namespace {

using platform::Dictionary;
using platform::Variant;

constexpr int MAX_CLOCK_SECONDS = 1'000'000'000;

// The map's rule sets as stored, or an empty dictionary (with one warning when the save
// holds something else there).
Dictionary stored_rule_sets(const std::string& map) {
    const Variant v = GameSaver().get_value(ShiftBests::SECTION, map);
    if (v.is_dictionary()) return v.as_dictionary();
    if (!v.is_null()) saved::warn_unusable(std::string(ShiftBests::SECTION) + "/" + map, v, "a dictionary of records by rule set");
    return Dictionary();
}

// A null pointer means no record under that key and gives no warning; a value of the wrong shape
// warns. A dictionary without fewest_misses still reads, since the default -1 is within the
// accepted range.
std::optional<ShiftBests::Best> read_best(const std::string& where, const Variant* v) {
    if (!v) return std::nullopt;
    if (v->is_dictionary()) {
        const Dictionary& d = v->as_dictionary();
        const Variant won = d.get("won"), survived = d.get("survived"), misses = d.get("fewest_misses", -1);
        if (won.is_bool() && saved::is_number_in(survived, 0, MAX_CLOCK_SECONDS) && misses.is_int() &&
            saved::is_number_in(misses, -1, MAX_CLOCK_SECONDS))
            return ShiftBests::Best{won.to_bool(), static_cast<int>(survived.to_int()), static_cast<int>(misses.to_int())};
    }
    saved::warn_unusable(where, *v, "a record of won, survived and fewest_misses");
    return std::nullopt;
}

}  // namespace

std::string ShiftBests::rules_key(const Dictionary& rules) {
    const MapSettings& settings = *Game().map_settings;
    std::string key;
    for (const auto& name : settings.get_settings()) {
        const Variant* v = rules.find(name);
        key += (key.empty() ? "" : ";") + name + "=" + platform::ConfigFile::value_to_text(v ? *v : settings.default_settings.get(name));
    }
    return key;
}

std::optional<ShiftBests::Best> ShiftBests::get(const std::string& map, const Dictionary& rules) {
    const std::string key = rules_key(rules);
    // The dictionary is a temporary that lasts until this statement ends, so the pointer from
    // `find` must be used up here; keeping it longer needs a named dictionary.
    return read_best(std::string(SECTION) + "/" + map + "/" + key, stored_rule_sets(map).find(key));
}

bool ShiftBests::enter(const ShiftRecord& shift) {
    if (!shift.ended || shift.map.empty()) return false;
    const std::optional<Best> old = get(shift.map, shift.rules);
    Best best = old.value_or(Best{});
    const int survived = shift.end.clock;
    // A win beats only a record without one, and a loss never beats a win. Between losses the
    // longer clock wins: 420 beats 300, while another 300 does not.
    const bool better_result = shift.won ? !best.won : !best.won && survived > best.survived;
    const bool fewer_misses = shift.won && (best.fewest_misses < 0 || shift.misses() < best.fewest_misses);
    if (old && !better_result && !fewer_misses) return false;
    // `!old` is needed for a first shift lost at clock 0, which is not longer than the default 0
    // and would otherwise leave `survived` and `won` to chance defaults.
    if (!old || better_result) {
        best.won = shift.won;
        // A first win may come at an earlier clock than the longest loss: after a loss at 500, a
        // win at 400 keeps 500.
        best.survived = std::max(best.survived, survived);
    }
    if (fewer_misses) best.fewest_misses = shift.misses();
    // The map's value is saved as a whole, so the records of its other rule sets are read back in
    // before this one is set.
    Dictionary sets = stored_rule_sets(shift.map);
    sets.set(rules_key(shift.rules), Dictionary{{"won", best.won}, {"survived", best.survived}, {"fewest_misses", best.fewest_misses}});
    GameSaver().save_value(SECTION, shift.map, sets);
    return old.has_value();
}

std::string ShiftBests::describe(const std::string& map) {
    const auto& text = TextParser();
    const std::optional<Best> best = get(map, Game().map_settings->current_settings);
    if (!best) return text.get_text("rec_none");
    std::string line = best->won ? text.get_text("rec_won") : fill_text(text.get_text("rec_survived"), {clock_text(best->survived)});
    if (best->fewest_misses >= 0) line += "\n" + fill_text(text.get_text("rec_misses"), {std::to_string(best->fewest_misses)});
    return line;
}

}  // namespace game
