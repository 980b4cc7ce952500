#pragma once
// Pad button names and codes: the game controller's buttons by the names of
// SDL's game controller mapping ("a", "b", "x", "y", "back", "start",
// "leftshoulder", "rightshoulder", "dpup", "dpdown", "dpleft", "dpright",
// "leftstick", "rightstick"), whatever pad is plugged in. Codes are the values
// the window backend reports.

#include <string>
#include <vector>

namespace platform {

using PadButton = int;
constexpr PadButton PAD_NONE = -1;

/// Code of a pad button name (compared in lower case), or PAD_NONE for an unknown name.
PadButton pad_button_from_name(const std::string& name);
/// Name of a code, or "" for a button the game has no name for.
std::string pad_button_name(PadButton button);

}  // namespace platform
