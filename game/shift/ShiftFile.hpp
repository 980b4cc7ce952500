#pragma once
// ShiftFile: the record of a finished shift as a JSON file of the user folder,
// shifts/<started>-<map>.json, for the player to keep and compare; the newest
// KEEP files stay, older ones are removed. docs/shift-files.md describes it.

#include <string>

#include "game/shift/ShiftRecord.hpp"
#include "platform/core/Variant.hpp"

namespace game::shift_file {

inline constexpr const char* FOLDER = "shifts";
inline constexpr int KEEP = 50;

/// The file's content: the record (its JSON form, in file order).
platform::Variant to_variant(const ShiftRecord& record);
/// The file name of a record: "<started>-<map>.json", with anything but letters, digits,
/// "-" and "_" in the map's id made "_" (a third-party map may be named anyhow).
std::string file_name(const ShiftRecord& record);
/// Writes the file below user_dir and removes the oldest written beyond KEEP, never the one
/// just written; its path, or "" (with one logged error) when it cannot be written. The game
/// goes on either way.
std::string write(const ShiftRecord& record, const std::string& user_dir);

}  // namespace game::shift_file
