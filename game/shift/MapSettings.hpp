#pragma once
// MapSettings: the eight rules of a shift. The player edits them in the shift
// setup; the rules a shift was started with persist as "game"/"map_settings".

#include <string>
#include <utility>
#include <vector>

#include "platform/core/Variant.hpp"

namespace game {

class MapSettings {
public:
    MapSettings();

    /// Makes the stored rules current; on the very first start stores the defaults. A
    /// stored whole real of a number rule is stored as that whole number; a stored rule of
    /// the wrong type or out of its range is replaced by its default, with a warning; the
    /// other rules stay as stored.
    void setup();
    /// The eight setting names in their fixed order (the rows of the shift setup).
    std::vector<std::string> get_settings() const;
    /// The value in force; a setting an older save lacks gives its default.
    platform::Variant get_setting(const std::string& setting) const;
    /// Sets the value in force; stores nothing, checks nothing.
    void change_setting(const std::string& setting, platform::Variant value);
    /// Stores the values in force and writes the save file.
    void save_settings();
    /// Drops every change since the last save_settings.
    void reset_settings();
    /// (minimum, maximum) of an integer setting.
    std::pair<std::int64_t, std::int64_t> get_minmax_setting(const std::string& setting) const;
    /// The setting's title in the language in use.
    std::string get_setting_string(const std::string& setting) const;

    /// Whether value is of the setting's type and, for a whole number, in its range.
    bool is_usable(const std::string& setting, const platform::Variant& value) const;
    /// value as a rule keeps it: a whole real for a number rule (50.0, as a hand or another
    /// build may write it) is that whole number (50); any other value is returned as it is.
    platform::Variant as_rule_value(const std::string& setting, const platform::Variant& value) const;
    /// The values is_usable takes, in words for the log.
    std::string usable_values(const std::string& setting) const;

    platform::Dictionary default_settings;
    platform::Dictionary settings_int_minmax;
    platform::Dictionary settings_textkeys;
    platform::Dictionary current_settings;

private:
    /// Replaces unusable rules in the stored dictionary itself and writes the save file.
    void mend_stored_settings(platform::Dictionary stored);
};

}  // namespace game
