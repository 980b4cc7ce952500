#pragma once
// StoredBindings: the player's bindings as the save keeps them, "game"/<key>:
// a dictionary from action to a list of names (key names for the keys, pad
// button names for the pad). Shared by the key and the pad bindings, which
// are stored and mended alike.

#include <string>

#include "platform/core/Variant.hpp"

namespace game::stored_bindings {

/// Whether a name stands for something the bindings can hold.
using NameCheck = bool (*)(const std::string& name);

/// The stored dictionary "game"/key, or an empty one when there is none.
platform::Dictionary get(const std::string& key);

/// Makes "game"/key usable: a save without it, or with anything but a dictionary there
/// (with a warning), gets a copy of defaults; in a dictionary, every action of defaults
/// that is missing, or held as anything but a list of names that `known` accepts (with a
/// warning), takes its default list and the rest stays. `noun` names one name in the
/// warnings ("key", "pad button"). Writes the save file when anything changed.
void load_or_mend(const std::string& key, const platform::Dictionary& defaults, NameCheck known,
                  const std::string& noun);

}  // namespace game::stored_bindings
