#pragma once
// What the map check's parts share (MapCheck.cpp reads the files and objects,
// MapCheckPictures.cpp compares what a player sees): the wording of names in
// messages and the two shapes of a state value.

#include <string>

#include "platform/core/Variant.hpp"

namespace tools::check {

/// A name as messages quote it: "name".
std::string quoted(const std::string& s);
/// A path below the data root of the started program.
std::string data_path(const std::string& rel);
/// The two shapes of a state value the game reads: [] (shows nothing) and [[categories], [keys]].
bool is_empty_state(const platform::Variant& v);
bool is_pair_state(const platform::Variant& v);

}  // namespace tools::check
