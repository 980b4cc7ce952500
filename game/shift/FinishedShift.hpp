#pragma once
// What the game does with a shift once its result shows: the shift's record
// goes to the user folder's shifts/ and its result to the player's records.

#include <string>

namespace game {

struct ShiftRecord;

/// The shift code that starts the recorded shift again; "" while the game makes no codes.
std::string code_of_shift(const ShiftRecord& record);

/// Files the shift that just ended (once; a second call for the same shift does nothing).
/// True when it beat a record of its map and rules.
bool file_finished_shift();

}  // namespace game
