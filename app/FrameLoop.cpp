#include "app/FrameLoop.hpp"

#include <SDL2/SDL.h>

#include <algorithm>
#include <string>

#include "app/ClickTargets.hpp"
#include "game/core/GameContext.hpp"
#include "game/core/Program.hpp"
#include "platform/backend/sdl/SdlWindow.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Trace.hpp"
#include "platform/scene/CanvasDrawer.hpp"

namespace app {
namespace {

constexpr double FIXED_DELTA = 1.0 / 60.0;
// A stalled window frame (dragging, a breakpoint) counts as at most this long.
constexpr double MAX_DELTA = 0.25;
// Of each frame's 16.7 ms, what readying pictures may take.
constexpr double PREPARE_SECONDS = 0.004;

platform::InputScript::Hooks script_hooks() {
    platform::InputScript::Hooks hooks;
    hooks.resolve_target = [](const std::string& target) -> std::optional<platform::Vector2> {
        platform::Node* n = find_click_target(target);
        return n ? node_centre(n) : std::nullopt;
    };
    hooks.on_missed = [](const std::string& target) { platform::trace::event("input_missed", {{"target", target}}); };
    hooks.on_focus = [](bool focused) { game::program().window_focus_changed(focused); };
    hooks.on_quit = [] { game::Game().quit(); };
    return hooks;
}

// Window events that the game hears as signals rather than as key state.
void handle_window_events(const std::vector<platform::WindowEvent>& events) {
    for (const auto& e : events) {
        switch (e.type) {
            case platform::WindowEvent::Type::Quit: game::Game().quit(); break;
            case platform::WindowEvent::Type::FocusGained: game::program().window_focus_changed(true); break;
            case platform::WindowEvent::Type::FocusLost: game::program().window_focus_changed(false); break;
            case platform::WindowEvent::Type::Wheel: game::program().input().add_wheel(e.wheel.y); break;
            default: break;
        }
    }
}

#ifndef __EMSCRIPTEN__
// Without vsync (a virtual display, a driver that refuses it) a frame would take
// no time at all: hold the loop to the game's 60 frames per second.
void hold_frame_rate(std::uint64_t frame_start) {
    const double elapsed =
        static_cast<double>(SDL_GetPerformanceCounter() - frame_start) / SDL_GetPerformanceFrequency();
    const double left = FIXED_DELTA - elapsed;
    if (left > 0.002) SDL_Delay(static_cast<std::uint32_t>((left - 0.001) * 1000.0));
}
#endif

bool wants_screenshot(const AppOptions& options, std::uint64_t frame, std::string& path) {
    for (const auto& s : options.screenshots)
        if (s.frame == frame) {
            path = s.path;
            return true;
        }
    return false;
}

}  // namespace

FrameLoop::FrameLoop(const AppOptions& options, game::Program& program, platform::SdlWindow* window,
                     const platform::InputScript& script)
    : options_(options), program_(program), window_(window), script_(script), hooks_(script_hooks()),
      last_ticks_(SDL_GetPerformanceCounter()) {}

double FrameLoop::next_delta() {
    if (!window_ || options_.headless) return FIXED_DELTA;
    events_.clear();
    window_->poll(program_.input(), events_);
    handle_window_events(events_);
    const std::uint64_t now = SDL_GetPerformanceCounter();
    const double delta = std::min(MAX_DELTA, static_cast<double>(now - last_ticks_) / SDL_GetPerformanceFrequency());
    last_ticks_ = now;
    return delta;
}

bool FrameLoop::frame() {
    ++frame_;
    if (options_.frames && frame_ > *options_.frames) return false;
    program_.input().begin_frame();
    platform::trace::set_frame(frame_);
    const double delta = next_delta();
    script_.apply(frame_, program_.input(), hooks_);
    program_.step(delta);
    draw();
    return !program_.os().quit_requested;
}

void FrameLoop::draw() {
    std::string shot;
    const bool shoot = wants_screenshot(options_, frame_, shot);
    // Headless runs draw only the frames they keep.
    if (!window_ || (options_.headless && !shoot)) return;
    platform::CanvasDrawer::draw_tree(program_.tree(), window_->renderer());
    if (shoot && !window_->screenshot(shot)) platform::log::error("screenshot not written: " + shot);
    if (!options_.headless) window_->present();
    // Between frames, once this one is on screen, the pictures later views need go to the GPU.
    program_.pictures().prepare(window_->renderer(), PREPARE_SECONDS);
    if (!options_.headless) {
#ifndef __EMSCRIPTEN__
        // The browser paces the page's frames itself; a wait here would only spin its main thread.
        hold_frame_rate(last_ticks_);
#endif
    }
}

}  // namespace app
