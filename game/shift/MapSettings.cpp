/*
 * Keeps the rules being edited in current_settings, apart from the saved dictionary. setup stores
 * the defaults or mends the saved rules, then copies them into current_settings. Edits touch only
 * that copy until save_settings writes it back, and reset_settings overwrites it with the saved
 * rules. The type of a rule's default, bool or integer, decides how a stored value is converted
 * and checked.
 */
#include "game/shift/MapSettings.hpp"

#include <cmath>

#include "game/core/Program.hpp"
#include "game/core/SaveStore.hpp"
#include "game/core/SavedValues.hpp"
#include "game/core/TextStore.hpp"

namespace game {

using platform::Array;
using platform::Dictionary;
using platform::Variant;

MapSettings::MapSettings() {
    default_settings = Dictionary{
        {"endless_mode", false},          {"god_mode", false},
        {"fast_time", false},             {"fast_pending_time", false},
        {"anomalies_can_repeat", false},  {"max_anomalies_active", 4},
        {"anomaly_chance_to_show", 60},   {"anomaly_delay", 30},
    };
    settings_int_minmax = Dictionary{
        {"max_anomalies_active", Array{1, 10}},
        {"anomaly_chance_to_show", Array{1, 100}},
        {"anomaly_delay", Array{1, 120}},
    };
    for (const auto& name : default_settings.keys()) settings_textkeys.set(name, "ms_" + name);
}

void MapSettings::setup() {
    Variant stored = GameSaver().get_value("game", "map_settings");
    if (stored.is_dictionary()) {
        mend_stored_settings(stored.as_dictionary());
    } else {
        if (!stored.is_null()) saved::warn_unusable("game/map_settings", stored, "a dictionary of shift rules");
        GameSaver().save_value("game", "map_settings", default_settings.duplicate());
    }
    // Comes last, so that the copy is taken from the rules already mended or just stored.
    reset_settings();
}

bool MapSettings::is_usable(const std::string& setting, const Variant& value) const {
    const Variant def = default_settings.get(setting);
    if (def.is_bool()) return value.is_bool();
    // A whole number stays whole: the shift setup tells a toggle from a number field by type.
    const auto [lo, hi] = get_minmax_setting(setting);
    // For anomaly_delay, 120 passes while 121 and the real 120.0 fail, so a stored real has to go
    // through as_rule_value first.
    return value.is_int() && value.to_int() >= lo && value.to_int() <= hi;
}

Variant MapSettings::as_rule_value(const std::string& setting, const Variant& value) const {
    if (!default_settings.get(setting).is_int() || !value.is_real()) return value;
    // 50.0 becomes 50, while 50.5 stays a real. NaN is unequal to its own truncation and infinity
    // is not below the limit, so both are returned unchanged and do not reach the cast.
    const double d = value.to_real();
    // Within the 64-bit integers, so the cast is exact; a larger real stays and fails the range.
    if (d != std::trunc(d) || std::abs(d) >= 0x1p63) return value;
    return Variant(static_cast<std::int64_t>(d));
}

std::string MapSettings::usable_values(const std::string& setting) const {
    if (default_settings.get(setting).is_bool()) return "true or false";
    const auto [lo, hi] = get_minmax_setting(setting);
    return "a whole number from " + std::to_string(lo) + " to " + std::to_string(hi);
}

void MapSettings::mend_stored_settings(Dictionary stored) {
    bool mended = false;
    // Walks the defaults, not the stored entries, so a stored name that is no rule is neither
    // checked nor removed.
    for (const auto& [name, def] : default_settings) {
        const Variant* value = stored.find(name);
        // A rule an older save lacks is not a fault: get_setting gives its default.
        if (!value) continue;
        const Variant kept = as_rule_value(name, *value);
        if (is_usable(name, kept)) {
            if (!(kept == *value)) {
                stored.set(name, kept);
                mended = true;
            }
            continue;
        }
        // The warning has to precede the set, because value points into stored, where the default
        // is about to replace the bad value.
        saved::warn_unusable("game/map_settings/" + name, *value, usable_values(name));
        stored.set(name, def);
        mended = true;
    }
    // One write covers all the mended rules, and a save that needed no mending is not written.
    if (mended) GameSaver().save_all();
}

std::vector<std::string> MapSettings::get_settings() const { return default_settings.keys(); }

Variant MapSettings::get_setting(const std::string& setting) const {
    if (const Variant* v = current_settings.find(setting)) return *v;
    return default_settings.get(setting);
}

void MapSettings::change_setting(const std::string& setting, Variant value) {
    // An unusable value put here goes into the save unchecked with save_settings, and is replaced
    // only when setup next runs.
    current_settings.set(setting, std::move(value));
}

void MapSettings::save_settings() {
    // A copy, so that later edits stay unsaved until the next start of a shift.
    GameSaver().save_value("game", "map_settings", current_settings.duplicate());
}

void MapSettings::reset_settings() {
    Variant stored = GameSaver().get_value("game", "map_settings");
    // Duplicated so that change_setting does not alter the saved dictionary, which would leave
    // nothing to go back to.
    current_settings = stored.is_dictionary() ? stored.as_dictionary().duplicate() : default_settings.duplicate();
}

std::pair<std::int64_t, std::int64_t> MapSettings::get_minmax_setting(const std::string& setting) const {
    Variant mm = settings_int_minmax.get(setting);
    // A setting without a stored pair, such as a toggle, gets the range 0 to 0.
    if (!mm.is_array() || mm.as_array().size() != 2) return {0, 0};
    return {mm.as_array()[0].to_int(), mm.as_array()[1].to_int()};
}

std::string MapSettings::get_setting_string(const std::string& setting) const {
    return TextParser().get_text(settings_textkeys.get(setting, "").to_string());
}

}  // namespace game
