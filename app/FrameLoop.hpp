#pragma once
// FrameLoop: one frame of the running game as a function. The desktop calls
// frame() in a loop; a web page would hand it to the browser's frame
// callback. Nothing in it blocks or waits on another thread (the 60 fps hold
// without vsync only sleeps out the rest of a desktop frame).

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
    double next_delta();
    void draw();

    const AppOptions& options_;
    game::Program& program_;
    platform::SdlWindow* window_;
    const platform::InputScript& script_;
    platform::InputScript::Hooks hooks_;
    std::vector<platform::WindowEvent> events_;
    std::uint64_t frame_ = 0;
    std::uint64_t last_ticks_ = 0;
};

}  // namespace app
