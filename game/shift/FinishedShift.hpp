#pragma once
// What the game does with a shift once its result shows: the shift's record
// goes to the user folder's shifts/ and its result to the player's records.


namespace game {

/// Files the shift that just ended (once; a second call for the same shift does nothing).
/// A watched replay and a win by the test key are not filed.
/// True when it beat a record of its map and rules.
bool file_finished_shift();

}  // namespace game
