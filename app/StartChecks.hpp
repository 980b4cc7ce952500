#pragma once
// StartChecks: what a run can tell before its first frame about the files and
// folders of its command line, so that it stops at once with a clear error
// (exit code 2) instead of running without its data or losing its output.

#include <string>

#include "app/CommandLine.hpp"

namespace app {

/// False with a message in `error` when the data root given is not a folder, or a
/// screenshot or the dump could not be written where the command line puts it.
bool check_start_paths(const AppOptions& options, std::string& error);

}  // namespace app
