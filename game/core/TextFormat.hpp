#pragma once
// Texts with placeholders, printf style: each "%s" takes the next value and "%%" is
// a "%". Only these are read, so a text file with any other directive cannot make
// the game read what is not there; a "%s" beyond the values gives nothing.
//
//   fill_text("Anomalies fixed: %s of %s", {"3", "5"})  // "Anomalies fixed: 3 of 5"

#include <initializer_list>
#include <string>

namespace game {

std::string fill_text(const std::string& format, std::initializer_list<std::string> values);
/// Desk clock seconds as the clock shows them, "M:SS" (75 -> "1:15").
std::string clock_text(int seconds);

}  // namespace game
