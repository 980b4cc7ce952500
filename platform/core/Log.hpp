#pragma once
// Log: the one place the program prints. Errors of data (a broken object file,
// a missing texture) go here, never to the player.

#include <cstddef>
#include <string>

namespace platform::log {

enum class Level { Info, Warning, Error };

/// The most of one value (a key, a name, a text of a file) that a log line quotes.
inline constexpr std::size_t MAX_QUOTED = 200;
/// A value as a log line quotes it: cut after MAX_QUOTED bytes (never inside a UTF-8
/// character) with "...", and line breaks and other control characters written as
/// escapes, so one message stays one short line whatever a file holds.
std::string excerpt(const std::string& value);

void info(const std::string& msg);
void warning(const std::string& msg);
void error(const std::string& msg);

/// Test hook: counts of messages printed so far at each level.
int count(Level level);
/// Silences info lines (tests and headless runs stay readable); warnings and errors still print.
void set_quiet(bool quiet);

}  // namespace platform::log
