#pragma once
// FrameLoop: one frame of the running game as a function. The desktop calls
// frame() in a loop; a web page would hand it to the browser's frame
// callback. Nothing in it blocks or waits on another thread (the 60 fps hold
// without vsync only sleeps out the rest of a desktop frame).
//
// The game itself moves in ticks of exactly 1/60 s, in a window as headless: a
// window frame runs as many ticks as real time has made due (none, one, or a
// few after a stall) and then draws once. Input reaches the game between ticks,
// so a shift plays out the same whatever the frame rate, and a replay of it
// does too. --frames, --screenshot and --input count ticks.

#include <array>
#include <cstdint>
#include <vector>

#include "app/CommandLine.hpp"
#include "platform/backend/headless/InputScript.hpp"
#include "platform/backend/sdl/WindowEvent.hpp"

namespace platform {
class SdlWindow;
}
namespace game {
class Program;
}

namespace app {

class FrameLoop {
public:
    /// window may be null (headless without screenshots).
    FrameLoop(const AppOptions& options, game::Program& program, platform::SdlWindow* window,
              const platform::InputScript& script);
    /// Runs one frame; false once the run is over (quit, or the last of --frames).
    bool frame();

private:
    /// One tick of the game; false once the run is over.
    bool tick();
    /// Reads the window's events and adds the real time since the last frame to due_.
    void poll_window();
    void shoot_if_wanted();

    const AppOptions& options_;
    game::Program& program_;
    platform::SdlWindow* window_;
    const platform::InputScript& script_;
    platform::InputScript::Hooks hooks_;
    std::vector<platform::WindowEvent> events_;
    platform::InputState unheard_;  // the player's input while a replay plays
    std::uint64_t tick_ = 0;
    std::uint64_t last_ticks_ = 0;
    double due_ = 0.0;  // real time not yet played, in seconds
    double frame_seconds_ = 0.0;  // real time of the last window frame
    // Real time of the last few window frames: the shortest of them tells a slow machine from
    // a frame held up once (a collection, the browser's own work).
    std::array<double, 4> recent_frames_{};
    std::size_t frames_seen_ = 0;
};

}  // namespace app
