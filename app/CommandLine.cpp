/*
 * Reads the argument list into AppOptions in one pass, then checks the options against each other.
 * The first bad argument ends the parse with false and a message in error, and what was set before
 * it stays in out, so out is meant for use only after true. Map names, rule values and shift codes
 * are kept here as plain text; run looks them up once the program has started.
 */
#include "app/CommandLine.hpp"

#include <charconv>

#include "platform/os/BuildSettings.hpp"

namespace app {
namespace {

// Only plain decimal digits pass: from_chars skips no spaces and takes no sign for an unsigned
// type, and a number beyond 64 bits sets ec. The end check refuses trailing text: "12x" stops at
// the x and fails, though out already holds 12 by then.
bool to_u64(const std::string& s, std::uint64_t& out) {
    if (s.empty()) return false;
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

// A window's side: large enough to show the desk, no larger than a GL picture may be.
constexpr int WINDOW_SIDE_MIN = 200;
constexpr int WINDOW_SIDE_MAX = 8192;

// The range is checked in 64 bits before the cast, so 4294967496 is refused rather than wrapping
// round to 200. On failure out keeps its old value.
bool to_window_side(const std::string& s, int& out) {
    std::uint64_t n = 0;
    if (!to_u64(s, n) || n < WINDOW_SIDE_MIN || n > WINDOW_SIDE_MAX) return false;
    out = static_cast<int>(n);
    return true;
}

}  // namespace

// The text is written by hand, not built from the parser: a new option needs a line here and a
// branch in parse_command_line.
std::string usage() {
    return R"(usage: watchpost [options]
  --data-root DIR      the game's data folder (default: the installed one, else ./data)
  --user-dir DIR       where the save file lives (default: the per-user folder)
  --headless           no window, no audio device; frames run as fast as they can
  --window WxH         the window's size, e.g. 844x390 (headless: the screenshots' size)
  --frames N           stop after N frames (ticks of 1/60 s, in a window too)
  --seed N             seed the random source (default: a fresh random seed)
  --tags LIST          flavour tags in place of the build's, e.g. releasef,release_a; none: no tag
  --web                behave as in a web page
  --locale LANG        the locale's language (e.g. ru)
  --input FILE         timed input script: FRAME VERB ARGS per line
  --trace FILE         write one line per notable event
  --dump FILE          write the game's state as JSON at exit
  --screenshot F:FILE  write the picture of frame F as a PNG (repeatable)
  --shift MAPID        go straight into a shift on that map
  --rule NAME=VALUE    change a shift setting for this run only (repeatable)
  --code CODE          go straight into the shift of a shift code
  --replay FILE        play a recorded shift again (the last one: replays/last.replay
                       in the user folder)
  --version            the game's version
  --help               this text
)";
}

std::string version_line() { return "watchpost " + platform::build::version() + "\n"; }

bool parse_command_line(int argc, const char* const* argv, AppOptions& out, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Takes the next argument whatever it looks like and moves i past it, so the loop does not
        // read it again as an option. With "--seed --web" the seed's value is "--web", which then
        // fails as a number.
        auto value = [&](std::string& v) {
            if (i + 1 >= argc) {
                error = arg + " needs a value";
                return false;
            }
            v = argv[++i];
            return true;
        };
        // A folder or file that is given must be named: an empty one would quietly mean the default.
        auto path_value = [&](std::string& v) {
            if (!value(v)) return false;
            if (v.empty()) error = arg + " needs a path, not an empty text";
            return !v.empty();
        };
        std::string v;
        // Help and version only set a flag and the parse goes on, so a bad option after them still
        // makes the whole line fail.
        if (arg == "--help" || arg == "-h") {
            out.show_help = true;
        } else if (arg == "--version") {
            out.show_version = true;
        } else if (arg == "--headless") {
            out.headless = true;
        } else if (arg == "--window") {
            if (!value(v)) return false;
            const auto x = v.find('x');
            WindowSize size;
            // "844x390" splits at index 3 into 844 and 390. The missing x must be tested first,
            // since npos + 1 is 0 and would read the whole text as the height. A second x, as in
            // "844x390x2", stays in the height and fails there.
            if (x == std::string::npos || !to_window_side(v.substr(0, x), size.width) ||
                !to_window_side(v.substr(x + 1), size.height)) {
                error = "--window needs WIDTHxHEIGHT, each side " + std::to_string(WINDOW_SIDE_MIN) + " to " +
                        std::to_string(WINDOW_SIDE_MAX) + ", not '" + v + "'";
                return false;
            }
            out.window = size;
        } else if (arg == "--web") {
            out.program.web = true;
        } else if (arg == "--data-root") {
            if (!path_value(out.program.data_root)) return false;
        } else if (arg == "--user-dir") {
            if (!path_value(out.program.user_dir)) return false;
        } else if (arg == "--frames") {
            std::uint64_t n = 0;
            if (!value(v)) return false;
            if (!to_u64(v, n)) {
                error = "--frames needs a whole number, not '" + v + "'";
                return false;
            }
            // Zero is accepted: the first tick is then already past the limit and ends the run
            // before the game takes a step.
            out.frames = n;
        } else if (arg == "--seed") {
            std::uint64_t n = 0;
            if (!value(v)) return false;
            if (!to_u64(v, n)) {
                error = "--seed needs a whole number, not '" + v + "'";
                return false;
            }
            out.program.seed = n;
        } else if (arg == "--tags") {
            if (!value(v)) return false;
            out.program.tags = platform::build::parse_flavour_tags(v);
        } else if (arg == "--locale") {
            if (!value(v)) return false;
            out.program.locale = v;
        } else if (arg == "--input") {
            if (!path_value(out.input_file)) return false;
        } else if (arg == "--trace") {
            if (!path_value(out.trace_file)) return false;
        } else if (arg == "--dump") {
            if (!path_value(out.dump_file)) return false;
        } else if (arg == "--screenshot") {
            if (!value(v)) return false;
            const auto colon = v.find(':');
            Screenshot s;
            // The first colon splits the value, so the path may hold more of them: "60:C:/a.png"
            // is frame 60 and "C:/a.png". "60:" has no file and is refused here; frame 0 is
            // refused only after the loop.
            if (colon == std::string::npos || !to_u64(v.substr(0, colon), s.frame) || colon + 1 >= v.size()) {
                error = "--screenshot needs FRAME:FILE, not '" + v + "'";
                return false;
            }
            s.path = v.substr(colon + 1);
            out.screenshots.push_back(s);
        } else if (arg == "--shift") {
            if (!value(out.shift_map)) return false;
        } else if (arg == "--code") {
            if (!value(out.shift_code)) return false;
        } else if (arg == "--replay") {
            if (!path_value(out.replay_file)) return false;
        } else if (arg == "--rule") {
            if (!value(v)) return false;
            const auto eq = v.find('=');
            // The first equals sign splits name from value, so "a=b=c" sets a to "b=c". The name
            // may not be empty but the value may; apply_rules later checks it against the
            // setting's type.
            if (eq == std::string::npos || eq == 0) {
                error = "--rule needs NAME=VALUE, not '" + v + "'";
                return false;
            }
            out.rules.emplace_back(v.substr(0, eq), v.substr(eq + 1));
        } else {
            // This also catches "--seed=5", as a value has to be an argument of its own.
            error = "unknown option '" + arg + "'";
            return false;
        }
    }
    // A code and a replay each name the whole shift: nothing else may choose its map or rules.
    const int ways_in = !out.shift_map.empty() + !out.shift_code.empty() + !out.replay_file.empty();
    // An empty text stands for an option not given, and each test adds 0 or 1. A map with a replay
    // makes 2 and is refused; none makes 0, and the game opens without a shift.
    if (ways_in > 1) {
        error = "--shift, --code and --replay each start a shift: give one of them";
        return false;
    }
    if (!out.rules.empty() && (!out.shift_code.empty() || !out.replay_file.empty())) {
        // At most one of the two can be set by now, so an empty code means the rules clash with a
        // replay.
        error = std::string(out.shift_code.empty() ? "--replay" : "--code") + " brings its own rules: --rule cannot change them";
        return false;
    }
    // Frames count from 1; a picture of a frame the run never reaches would silently be missing.
    for (const Screenshot& s : out.screenshots) {
        // Checked after the loop because --frames may come later on the line than --screenshot.
        // With --frames 100, frame 100 passes and 101 fails; without a limit only frame 0 does.
        if (s.frame == 0 || (out.frames && s.frame > *out.frames)) {
            error = "--screenshot " + std::to_string(s.frame) + ":" + s.path + ": the run has frames 1 to " +
                    (out.frames ? std::to_string(*out.frames) : std::string("its end"));
            return false;
        }
    }
    return true;
}

}  // namespace app
