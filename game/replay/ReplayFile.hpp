#pragma once
// ReplayFile: one shift on disk, to be played again — what made the shift
// (map, rules, seed, flavour tags), how long it lasted and how it ended, and
// the player's input stamped with the shift's ticks, one event a line in the
// words of an input script. docs/replays.md describes the format.
//
//   ReplayFile r;
//   std::string error;
//   if (!ReplayFile::parse(text, path, settings, loader.get_maps(), r, error)) log(error);

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "game/core/PlayerOptions.hpp"
#include "game/shift/ShiftCode.hpp"
#include "platform/backend/headless/InputScript.hpp"

namespace game {

class MapSettings;

/// How a shift ended, as the result screen tells it.
struct ShiftOutcome {
    /// "won", "lost", "left" (to the main menu) or "unfinished" (the program ended first).
    std::string end = "unfinished";
    std::string time = "0:00";
    int fixed = 0;
    int appeared = 0;

    bool operator==(const ShiftOutcome&) const = default;
    /// "won time=6:00 fixed=3 appeared=5".
    std::string text() const;
};

struct ReplayFile {
    /// 2: each anomaly throws its own dice each tick (a version-1 seed gives another night),
    /// and the first night's hints and the options that steer a shift are kept.
    static constexpr int VERSION = 2;
    /// The player's options that change a shift's course (a pause, a question); the others
    /// are looks, which stay the watcher's.
    static constexpr const char* COURSE_OPTIONS[] = {PlayerOptions::PAUSE_ON_FOCUS_LOSS,
                                                     PlayerOptions::ASK_BEFORE_LEAVING};

    ShiftSpec shift;
    std::set<std::string> tags;
    /// The key bindings in force: action -> its keys, in the editor's order.
    std::vector<std::pair<std::string, std::vector<std::string>>> bindings;
    /// The first night's hints were armed as the shift started (they paused it).
    bool first_night = false;
    /// The course options as the shift started: option -> its value; one not given plays
    /// as the watcher has it.
    std::vector<std::pair<std::string, bool>> options;
    /// The most ticks a replay lasts: a day of play. An endless shift is recorded up to
    /// here, and a file that says more is refused (it would never end headless).
    static constexpr std::uint64_t MAX_TICKS = 24ull * 60 * 60 * 60;

    /// Ticks from tick 0 (the step in which the map loaded) to the shift's end.
    std::uint64_t ticks = 0;
    ShiftOutcome outcome;
    /// The input lines, "TICK VERB ARGS", ticks counted from tick 0.
    std::string input;
    /// The same, read (filled by parse).
    platform::InputScript script;

    /// The whole file.
    std::string text(const MapSettings& settings) const;
    /// Reads a replay; false with "name:line: reason" in error. Every rule must be given,
    /// of its type and in its range; the map must be installed.
    static bool parse(const std::string& text, const std::string& name, const MapSettings& settings,
                      const std::vector<std::string>& installed, ReplayFile& out, std::string& error);
    /// parse of a file's content; a file that cannot be read is an error too.
    static bool load(const std::string& path, const MapSettings& settings,
                     const std::vector<std::string>& installed, ReplayFile& out, std::string& error);
};

}  // namespace game
