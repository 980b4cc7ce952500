#pragma once
// StateDump: the game's state as JSON at exit (--dump FILE), for tests and
// map authors.

#include <string>

namespace app {

/// The state of the current program as a JSON object.
std::string state_dump_json();
/// Writes it to path; false when the file cannot be written.
bool write_state_dump(const std::string& path);

}  // namespace app
