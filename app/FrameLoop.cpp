#include "app/FrameLoop.hpp"

#include <SDL2/SDL.h>

#include <algorithm>
#include <string>

#include "app/ClickTargets.hpp"
#include "game/core/GameContext.hpp"
#include "game/core/Program.hpp"
#include "game/replay/ShiftReplay.hpp"
#include "game/shift/TheGame.hpp"
#include "platform/backend/sdl/SdlWindow.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Trace.hpp"
#include "platform/input/Keys.hpp"
#include "platform/render/Letterbox.hpp"
#include "platform/scene/CanvasDrawer.hpp"

namespace app {
namespace {

constexpr double FIXED_DELTA = 1.0 / 60.0;
// A stalled window frame (dragging, a breakpoint) counts as at most this long.
constexpr double MAX_DELTA = 0.25;
// Of each frame's 16.7 ms, what readying pictures may take (a quarter of the real time),
// and sounds where no worker decodes them.
constexpr double PREPARE_SECONDS = 0.004;
constexpr double SOUND_SECONDS = 0.003;
// Where no worker makes the pictures (the web page), the main thread makes them too, a piece
// at a time, in what is left of the frame until 10 ms into it, at most 8 ms (the loading
// screen's own frames take a millisecond or two); at least one piece.
constexpr double PREPARE_UNTIL_ALONE = 0.010;
constexpr double PREPARE_SECONDS_ALONE = 0.008;
// Slower frames (a loaded machine: all of the last few) may take their quarter of the longer
// time, up to this many frames' worth: the pictures are then ready by the same moment of the
// game. One frame held up does not make the next one longer.
constexpr double MAX_PREPARE_FRAMES = 4.0;
// A shader's build waits for the driver to compile and link it (a web page, for its GPU
// process, up to tens of milliseconds): one a frame, in a frame whose own work took under a
// quarter of its time and that has no picture or sound to ready.
constexpr double SHADER_ROOM = 0.004;

// The window's close button: during a shift the desk asks first, as Esc's question does
// on the main menu; anywhere else, and a second press while asked, the game ends at once.
void close_window() {
    auto* desk = dynamic_cast<game::TheGame*>(game::program().tree().current_scene());
    if (!desk || !desk->ask_to_quit()) game::Game().quit();
}

platform::InputScript::Hooks script_hooks() {
    platform::InputScript::Hooks hooks;
    hooks.resolve_target = [](const std::string& target) -> std::optional<platform::Vector2> {
        platform::Node* n = find_click_target(target);
        return n ? node_centre(n) : std::nullopt;
    };
    hooks.on_missed = [](const std::string& target) { platform::trace::event("input_missed", {{"target", target}}); };
    hooks.on_focus = [](bool focused) { game::program().window_focus_changed(focused); };
    hooks.on_quit = [] { game::Game().quit(); };
    hooks.on_clipboard = [](const std::string& text) { game::program().os().set_clipboard_text(text); };
    hooks.on_close_window = [] { close_window(); };
    return hooks;
}

// Window events that the game hears as signals rather than as key state; while a replay
// plays, only closing the window, which then ends the game at once, and its new size.
void handle_window_events(const std::vector<platform::WindowEvent>& events, bool watching) {
    for (const auto& e : events) {
        using Type = platform::WindowEvent::Type;
        if (watching && e.type != Type::Quit && e.type != Type::Close && e.type != Type::Resized) continue;
        switch (e.type) {
            case Type::Quit: game::Game().quit(); break;
            case Type::Close:
                if (watching)
                    game::Game().quit();
                else
                    close_window();
                break;
            case Type::FocusGained: game::program().window_focus_changed(true); break;
            case Type::FocusLost: game::program().window_focus_changed(false); break;
            case Type::Wheel: game::program().input().add_wheel(e.wheel.y); break;
            case Type::Resized: game::program().window_resized(e.size); break;
            default: break;
        }
    }
}

double seconds_since(std::uint64_t counter) {
    return static_cast<double>(SDL_GetPerformanceCounter() - counter) / SDL_GetPerformanceFrequency();
}

#ifndef __EMSCRIPTEN__
// Without vsync (a virtual display, a driver that refuses it) a frame would take
// no time at all: hold the loop to the game's 60 frames per second.
void hold_frame_rate(std::uint64_t frame_start) {
    const double left = FIXED_DELTA - seconds_since(frame_start);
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
      last_ticks_(SDL_GetPerformanceCounter()), due_(FIXED_DELTA) {
    // A script's fingers touch the window; headless, the window --window stands for, else the
    // configured screen.
    if (window_ && !options_.headless) {
        hooks_.window_to_screen = [this](platform::Vector2 at) { return window_->to_screen(at.x, at.y); };
    } else if (options_.window) {
        const platform::Vector2 screen = program_.game().get_screen_size();
        const platform::Vector2 size(options_.window->width, options_.window->height);
        hooks_.window_to_screen = [fit = platform::Letterbox::fit(screen, size)](platform::Vector2 at) {
            return fit.to_screen(at);
        };
    }
    hooks_.on_context_lost = [this] {
        if (window_) window_->recreate_context();
    };
}

void FrameLoop::poll_window() {
    events_.clear();
    // While a replay plays, the game hears the replay; the window still closes.
    const bool watching = game::Game().shift_replay->playing();
    window_->poll(watching ? unheard_ : program_.input(), events_);
    if (watching) {
        const auto& keys = unheard_.keys_pressed_this_frame();
        if (std::find(keys.begin(), keys.end(), platform::key_code_from_name("escape")) != keys.end())
            game::Game().shift_replay->stop_watching();
        unheard_.begin_frame();
    }
    handle_window_events(events_, watching);
    const std::uint64_t now = SDL_GetPerformanceCounter();
    frame_seconds_ = std::min(MAX_DELTA, static_cast<double>(now - last_ticks_) / SDL_GetPerformanceFrequency());
    due_ += frame_seconds_;
    recent_frames_[frames_seen_++ % recent_frames_.size()] = frame_seconds_;
    last_ticks_ = now;
}

bool FrameLoop::frame() {
    if (!window_ || options_.headless) return tick();
    poll_window();
    // A tick is due once half of it has passed: a frame of a 60 Hz display then runs one
    // tick however its timing wavers, and the ticks keep to real time on average.
    bool running = true;
    while (running && due_ >= FIXED_DELTA / 2) {
        due_ -= FIXED_DELTA;
        running = tick();
    }
    // The last tick of a run is shown too.
    platform::CanvasDrawer::draw_tree(program_.tree(), window_->renderer());
    const double drawn = seconds_since(last_ticks_);
    window_->present();
    // Between frames, once this one is on screen, the pictures, sounds and shaders later views
    // need are readied, and a screen still to come is drawn ahead a piece at a time.
    const double steady = *std::min_element(recent_frames_.begin(), recent_frames_.end());
    const double scale = std::clamp(steady / FIXED_DELTA, 1.0, MAX_PREPARE_FRAMES);
    double prepare = PREPARE_SECONDS * scale;
    if (program_.jobs().threads() == 0)
        prepare = std::clamp(PREPARE_UNTIL_ALONE * scale - seconds_since(last_ticks_), 0.0,
                             PREPARE_SECONDS_ALONE * scale);
    program_.pictures().prepare(window_->renderer(), prepare);
    program_.sounds().prepare(SOUND_SECONDS);
    if (drawn < SHADER_ROOM && program_.pictures().pending() == 0 && program_.sounds().pending() == 0)
        program_.shaders().prepare(window_->renderer(), program_.resources());
    platform::CanvasDrawer::draw_ahead(program_.tree(), window_->renderer());
#ifndef __EMSCRIPTEN__
    // The browser paces the page's frames itself; a wait here would only spin its main thread.
    if (running) hold_frame_rate(last_ticks_);
#endif
    return running && !program_.os().quit_requested;
}

bool FrameLoop::tick() {
    ++tick_;
    if (options_.frames && tick_ > *options_.frames) return false;
    platform::trace::set_frame(tick_);
    if (!game::Game().shift_replay->playing()) script_.apply(tick_, program_.input(), hooks_);
    program_.step(FIXED_DELTA);
    // What went down before this tick has been seen by it; the next tick starts afresh.
    program_.input().begin_frame();
    shoot_if_wanted();
    return !program_.os().quit_requested;
}

void FrameLoop::shoot_if_wanted() {
    std::string shot;
    if (!window_ || !wants_screenshot(options_, tick_, shot)) return;
    platform::CanvasDrawer::draw_tree(program_.tree(), window_->renderer());
    if (!window_->screenshot(shot)) platform::log::error("screenshot not written: " + shot);
    // Between frames, once this one is written, the pictures later views need go to the GPU.
    program_.pictures().prepare(window_->renderer(), PREPARE_SECONDS);
}

}  // namespace app
