#pragma once
// Key names and key codes. A key name is the lower-case name of a key ("a",
// "1", "enter", "escape", "space", "left", "f1", ...); codes are the values
// the window backend reports. One table serves both directions.

#include <string>

namespace platform {

using KeyCode = int;
constexpr KeyCode KEY_NONE = 0;

/// Code of a key name (compared in lower case), or KEY_NONE for an unknown name.
KeyCode key_code_from_name(const std::string& name);
/// Lower-case name of a code, or "" for an unknown code.
std::string key_name_from_code(KeyCode code);
/// Whether two names stand for one key: the same name, or two spellings of a key the
/// table knows ("esc" and "Escape").
bool names_same_key(const std::string& a, const std::string& b);

}  // namespace platform
