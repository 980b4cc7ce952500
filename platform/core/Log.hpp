#pragma once
// Log: the one place the program prints. Errors of data (a broken object file,
// a missing texture) go here, never to the player.

#include <string>

namespace platform::log {

enum class Level { Info, Warning, Error };

void info(const std::string& msg);
void warning(const std::string& msg);
void error(const std::string& msg);

/// Test hook: counts of messages printed so far at each level.
int count(Level level);
/// Silences info lines (tests and headless runs stay readable); warnings and errors still print.
void set_quiet(bool quiet);

}  // namespace platform::log
