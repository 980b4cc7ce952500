#pragma once
// ShiftReplay: records every shift to replays/last.replay in the user folder
// and plays a replay back. A recording begins when a shift starts and ends when
// its screen gives way to another (the result, the main menu) or the program
// ends; it holds what the backend wrote into the input state between ticks,
// stamped with the shift's tick, counted from the step in which its map
// loaded, and what else steers the shift: the first night's hints, the options
// that pause it or ask. Playing a replay puts its rules, flavour tags, seed,
// first night and options in force, starts its shift and feeds its input at
// the same ticks; the player's own input waits until the replayed shift is
// over, and the save is the replay's scratch meanwhile, never written.
//
//   Game().shift_replay->play(file);   // the shift starts now
//   ...                                // Program::step calls before_tick()

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "game/replay/ReplayFile.hpp"
#include "platform/core/Lifetime.hpp"
#include "platform/core/Signal.hpp"
#include "platform/input/Keys.hpp"

namespace platform {
class Node;
struct InputEvent;
}  // namespace platform

namespace game {

class ShiftReplay {
public:
    /// Where the last shift is kept, in the user folder.
    static constexpr const char* FOLDER = "replays";
    static constexpr const char* LAST_REPLAY = "replays/last.replay";

    ShiftReplay() = default;
    /// A shift still being recorded is written as unfinished.
    ~ShiftReplay();
    ShiftReplay(const ShiftReplay&) = delete;
    ShiftReplay& operator=(const ShiftReplay&) = delete;

    /// Listens to shift starts, screen changes, the input state and window focus.
    void setup();
    /// Starts the replay's shift now with its rules, tags and seed, and plays its input.
    void play(const ReplayFile& file);
    /// Whether a replay is playing (the player's own input is not the game's then).
    bool playing() const { return state_ == State::Playing; }
    /// Whether the latest shift to start (on the desk now, or just ended) was a replay.
    bool last_shift_watched() const { return watched_; }
    /// The player stops watching: the replay ends here and the main menu comes.
    void stop_watching();
    /// Before each tick: feeds the replay's input due at it, or notes the recording's clock.
    void before_tick();
    /// The last shift's replay file on disk.
    std::string last_replay_path() const;
    /// The replay of the last shift this game recorded, as held in memory (the file on disk
    /// may be another game's); false with the reason.
    bool last_recording(ReplayFile& out, std::string& error) const;

    /// A replay ended (as recorded or not) or was stopped.
    platform::Signal<> finished;

private:
    enum class State { Idle, Recording, Playing };

    void on_shift_started();
    void on_map_loaded();
    void on_scene_entered(platform::Node* scene);
    void on_input(const platform::InputEvent& e);
    /// Applies the replay's input of one tick.
    void feed(std::uint64_t tick);
    /// Adds one input line of the tick; a pointer move replaces the tick's earlier one.
    void add_line(std::uint64_t tick, const std::string& line, bool is_move);
    /// The shift tick that the next step of the tree is.
    std::uint64_t next_tick() const;
    /// How the shift stands now (its clock and counters), with end as given.
    ShiftOutcome outcome_now(const std::string& end) const;
    /// Ends the recording as unfinished after `ticks` (the program ends, or a day is played).
    void stop_recording_at(std::uint64_t ticks);
    /// Keeps the recording in memory and, in the game that holds the user folder, on disk.
    void write_recording();
    /// The save holds the replay's first night and options until give_save_back(), and
    /// writes nothing meanwhile.
    void take_save_for_replay();
    /// The save as it was before the replay, the flavour tags too, and what hangs on them.
    void give_save_back();
    void end_playback(const ShiftOutcome& played, std::uint64_t ticks);
    /// The key bindings in force, as a replay keeps them.
    static std::vector<std::pair<std::string, std::vector<std::string>>> bindings_now();
    /// Recorded key -> the key its action has now, for every key that changed.
    static std::map<platform::KeyCode, platform::KeyCode> rebound_keys(
        const std::vector<std::pair<std::string, std::vector<std::string>>>& recorded);
    /// Puts the replay's mark over the desk being watched.
    void mark_desk(platform::Node* desk);

    State state_ = State::Idle;
    bool watched_ = false;
    bool play_pending_ = false;
    ReplayFile file_;           // the shift being recorded or played
    std::string recorded_;      // the text of the last replay recorded, "" before one
    bool loaded_ = false;       // the shift's map is loaded: its ticks count
    std::uint64_t base_ = 0;    // the tree's frame that is the shift's tick 0
    std::uint64_t ticks_seen_ = 0;
    std::string clock_ = "0:00";  // the desk clock at the last tick
    std::size_t last_move_at_ = std::string::npos;  // where the tick's pointer move begins
    std::uint64_t last_move_tick_ = 0;
    std::set<std::string> tags_before_;
    std::string language_before_;  // the texts' language as the replay began
    std::map<platform::KeyCode, platform::KeyCode> key_map_;  // of the replay playing
    platform::Lifetime life_;
};

}  // namespace game
