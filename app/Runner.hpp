#pragma once
// Runner: one run of the game from a parsed command line: start-up, the frame
// loop (headless or windowed), input script, screenshots, trace and dump.

#include "app/CommandLine.hpp"

namespace app {

/// Runs the game; returns the process exit code.
int run(const AppOptions& options);

}  // namespace app
