#include "app/Runner.hpp"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdio>
#include <memory>

#include "app/ClickTargets.hpp"
#include "app/StateDump.hpp"
#include "game/content/LocationLoader.hpp"
#include "game/core/GameContext.hpp"
#include "game/core/Program.hpp"
#include "game/shift/MapSettings.hpp"
#include "platform/backend/headless/InputScript.hpp"
#include "platform/backend/sdl/SdlWindow.hpp"
#include "platform/core/ConfigFile.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Trace.hpp"
#include "platform/scene/CanvasDrawer.hpp"

namespace app {
namespace {

constexpr double FIXED_DELTA = 1.0 / 60.0;
// A stalled window frame (dragging, a breakpoint) counts as at most this long.
constexpr double MAX_DELTA = 0.25;

// --rule NAME=VALUE: a shift setting for this run only, of the setting's own type.
bool apply_rules(const AppOptions& options, std::string& error) {
    auto& settings = *game::Game().map_settings;
    for (const auto& [name, text] : options.rules) {
        const platform::Variant def = settings.default_settings.get(name);
        if (def.is_null()) {
            error = "--rule: unknown shift setting '" + name + "'";
            return false;
        }
        platform::Variant value;
        if (!platform::ConfigFile::parse_value(text, value) || value.type() != def.type()) {
            error = "--rule " + name + ": expected a value of type " +
                    platform::Variant::type_name(def.type()) + ", not '" + text + "'";
            return false;
        }
        settings.change_setting(name, value);
    }
    return true;
}

// --shift MAPID: select the map and start a shift as the shift setup would.
bool start_shift(const std::string& map, std::string& error) {
    auto& loader = *game::Game().location_loader;
    const auto maps = loader.get_maps();
    if (std::find(maps.begin(), maps.end(), map) == maps.end()) {
        error = "--shift: unknown map '" + map + "'";
        return false;
    }
    loader.current_location = map;
    loader.start_game();
    return true;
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

// Without vsync (a virtual display, a driver that refuses it) a frame would take
// no time at all: hold the loop to the game's 60 frames per second.
void hold_frame_rate(std::uint64_t frame_start) {
    const double elapsed =
        static_cast<double>(SDL_GetPerformanceCounter() - frame_start) / SDL_GetPerformanceFrequency();
    const double left = FIXED_DELTA - elapsed;
    if (left > 0.002) SDL_Delay(static_cast<std::uint32_t>((left - 0.001) * 1000.0));
}

bool wants_screenshot(const AppOptions& options, std::uint64_t frame, std::string& path) {
    for (const auto& s : options.screenshots)
        if (s.frame == frame) {
            path = s.path;
            return true;
        }
    return false;
}

}  // namespace

int run(const AppOptions& options) {
    if (!options.trace_file.empty() && !platform::trace::open(options.trace_file)) {
        std::fprintf(stderr, "watchpost: cannot write the trace file %s\n", options.trace_file.c_str());
        return 2;
    }
    platform::InputScript script;
    if (!options.input_file.empty()) {
        std::string error;
        if (!script.load(options.input_file, error)) {
            std::fprintf(stderr, "watchpost: %s\n", error.c_str());
            return 2;
        }
    }
    if (options.headless) platform::log::set_quiet(true);

    game::ProgramOptions program_options = options.program;
    program_options.first_screen = options.shift_map.empty();
    game::Program program(program_options);
    // A window when playing, an offscreen picture when a headless run wants screenshots.
    std::unique_ptr<platform::SdlWindow> window;
    if (!options.headless || !options.screenshots.empty()) {
        platform::WindowOptions wo;
        const auto& proj = program.os().project();
        wo.screen_size = {static_cast<double>(proj.window_width), static_cast<double>(proj.window_height)};
        wo.offscreen = options.headless;
        window = platform::SdlWindow::open(proj.name, wo);
        if (!window) {
            std::fprintf(stderr, "watchpost: the window could not be opened\n");
            return 1;
        }
        program.os().on_pointer_mode = [w = window.get()](platform::PointerMode m) { w->set_pointer_mode(m); };
    }
    if (!options.headless) program.audio().open_device();

    program.start();
    std::string error;
    if (!apply_rules(options, error)) {
        std::fprintf(stderr, "watchpost: %s\n", error.c_str());
        return 2;
    }

    if (!options.shift_map.empty() && !start_shift(options.shift_map, error)) {
        std::fprintf(stderr, "watchpost: %s\n", error.c_str());
        return 2;
    }

    const auto hooks = script_hooks();
    std::vector<platform::WindowEvent> events;
    std::uint64_t last_ticks = SDL_GetPerformanceCounter();
    for (std::uint64_t frame = 1;; ++frame) {
        if (options.frames && frame > *options.frames) break;
        program.input().begin_frame();
        platform::trace::set_frame(frame);
        double delta = FIXED_DELTA;
        if (window && !options.headless) {
            events.clear();
            window->poll(program.input(), events);
            handle_window_events(events);
            const std::uint64_t now = SDL_GetPerformanceCounter();
            delta = std::min(MAX_DELTA, static_cast<double>(now - last_ticks) / SDL_GetPerformanceFrequency());
            last_ticks = now;
        }
        script.apply(frame, program.input(), hooks);
        program.step(delta);
        std::string shot;
        const bool shoot = wants_screenshot(options, frame, shot);
        // Headless runs draw only the frames they keep.
        if (window && (!options.headless || shoot)) {
            platform::CanvasDrawer::draw_tree(program.tree(), window->renderer());
            if (shoot && !window->screenshot(shot)) platform::log::error("screenshot not written: " + shot);
            if (!options.headless) {
                window->present();
                hold_frame_rate(last_ticks);
            }
        }
        if (program.os().quit_requested) break;
    }

    if (!options.dump_file.empty() && !write_state_dump(options.dump_file)) {
        std::fprintf(stderr, "watchpost: cannot write the dump file %s\n", options.dump_file.c_str());
        return 1;
    }
    platform::trace::close();
    return 0;
}

}  // namespace app
