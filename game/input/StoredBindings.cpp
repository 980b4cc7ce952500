/*
 * Reads and repairs the action-to-names dictionaries in the save store. load_or_mend holds the
 * stored value against the defaults and replaces just the parts that fail, so it belongs before
 * uses of get, which checks that the value is a dictionary but not what its lists hold.
 */
#include "game/input/StoredBindings.hpp"

#include "game/core/Program.hpp"
#include "game/core/SaveStore.hpp"
#include "game/core/SavedValues.hpp"

namespace game::stored_bindings {
namespace {
constexpr const char* SECTION = "game";

// An empty list passes, so an action stored with no names stays unbound instead of taking its
// default back.
bool is_name_list(const platform::Variant& names, NameCheck known) {
    if (!names.is_array()) return false;
    for (const auto& n : names.as_array())
        if (!n.is_string() || !known(n.as_string())) return false;
    return true;
}
}  // namespace

platform::Dictionary get(const std::string& key) {
    platform::Variant v = GameSaver().get_value(SECTION, key);
    return v.is_dictionary() ? v.as_dictionary() : platform::Dictionary();
}

void load_or_mend(const std::string& key, const platform::Dictionary& defaults, NameCheck known,
                  const std::string& noun) {
    const platform::Variant stored = GameSaver().get_value(SECTION, key);
    if (!stored.is_dictionary()) {
        // Null means nothing is stored yet, which is no cause for a warning.
        if (!stored.is_null())
            saved::warn_unusable(std::string(SECTION) + "/" + key, stored, "a dictionary of " + noun + " lists");
        GameSaver().save_value(SECTION, key, defaults.duplicate());
        return;
    }
    // The mending relies on this sharing: set below changes the store's own value, so save_all is
    // enough to write it.
    platform::Dictionary mine = stored.as_dictionary();  // the stored dictionary itself
    bool changed = false;
    for (const auto& [action, names] : defaults) {
        const platform::Variant* entry = mine.find(action);
        // An action an older save never stored (a newer game brought it), or stored as
        // anything but names, would never fire: it takes its default list.
        if (entry && is_name_list(*entry, known)) continue;
        if (entry)
            saved::warn_unusable(std::string(SECTION) + "/" + key + "/" + action, *entry, "a list of " + noun + " names");
        // A copy, so that later edits of the player's list cannot reach the defaults.
        mine.set(action, names.duplicate());
        changed = true;
    }
    if (changed) GameSaver().save_all();
}

}  // namespace game::stored_bindings
