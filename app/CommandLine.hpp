#pragma once
// CommandLine: the options of `watchpost`, the harness of every test,
// benchmark and map author. See README.md for the list.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/core/Program.hpp"

namespace app {

struct Screenshot {
    std::uint64_t frame = 0;
    std::string path;
};

/// The size of the window, in window pixels.
struct WindowSize {
    int width = 0;
    int height = 0;
};

struct AppOptions {
    game::ProgramOptions program;
    bool headless = false;
    /// The window's size (headless: the window the screenshots show); none: the usual.
    std::optional<WindowSize> window;
    std::optional<std::uint64_t> frames;
    std::string input_file;
    std::string trace_file;
    std::string dump_file;
    std::vector<Screenshot> screenshots;
    std::string shift_map;
    std::string shift_code;
    std::string replay_file;
    std::vector<std::pair<std::string, std::string>> rules;
    bool show_help = false;
    bool show_version = false;
};

/// Parses argv; false with a message in `error` for a bad command line.
bool parse_command_line(int argc, const char* const* argv, AppOptions& out, std::string& error);
/// The usage text printed by --help.
std::string usage();
/// The line printed by --version: "watchpost 1.0.0".
std::string version_line();

}  // namespace app
