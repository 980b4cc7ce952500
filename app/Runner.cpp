#include "app/Runner.hpp"

#include <algorithm>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif
#include <cstdio>
#include <functional>
#include <memory>

#include "app/FrameLoop.hpp"
#include "app/StartChecks.hpp"
#include "app/StateDump.hpp"
#include "game/content/LocationLoader.hpp"
#include "game/core/GameContext.hpp"
#include "game/core/Program.hpp"
#include "game/replay/ReplayFile.hpp"
#include "game/replay/ShiftReplay.hpp"
#include "game/shift/MapSettings.hpp"
#include "game/shift/ShiftCode.hpp"
#include "platform/backend/headless/InputScript.hpp"
#include "platform/backend/sdl/SdlWindow.hpp"
#include "platform/core/ConfigFile.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Trace.hpp"
#include "platform/os/BuildSettings.hpp"

namespace app {
namespace {

// The result screen shows its result 2.5 s after a loss.
constexpr std::uint64_t TICKS_AFTER_A_REPLAY = 180;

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

// A shift from the command line starts where the menus start theirs, in the game
// context's part of a frame (the frame whose fade completes), here the first frame: a
// replay of a shift started either way then lines up with it tick for tick.
void start_in_first_frame(std::function<void()> start) {
    auto pending = std::make_shared<std::function<void()>>(std::move(start));
    game::Game().update.connect(game::Game().lifetime(), [pending](double) {
        if (!*pending) return;
        const auto now = std::move(*pending);
        *pending = nullptr;
        now();
    });
}

// --shift MAPID: select the map and start a shift as the shift setup would. With --seed
// the shift is seeded with it (a shift's seed has 32 bits: the low ones), so the shift is
// the one a code of that map, rules and seed names.
bool start_shift(const AppOptions& options, std::string& error) {
    auto& loader = *game::Game().location_loader;
    const auto maps = loader.get_maps();
    if (std::find(maps.begin(), maps.end(), options.shift_map) == maps.end()) {
        error = "--shift: unknown map '" + options.shift_map + "'";
        return false;
    }
    loader.current_location = options.shift_map;
    if (options.program.seed) loader.next_shift_seed = static_cast<std::uint32_t>(*options.program.seed);
    start_in_first_frame([&loader] { loader.start_game(); });
    return true;
}

// --code CODE: the code's map, rules and seed, started as the shift setup would.
bool start_coded_shift(const std::string& code, std::string& error) {
    auto& loader = *game::Game().location_loader;
    const auto decoded = game::ShiftCode::decode(code, *game::Game().map_settings, loader.get_maps());
    if (decoded.fault != game::ShiftCode::Fault::None) {
        error = "--code " + code + ": " + game::ShiftCode::describe(decoded.fault);
        return false;
    }
    loader.set_next_shift(decoded.shift);
    start_in_first_frame([&loader] { loader.start_game(); });
    return true;
}

// --replay FILE: the recorded shift starts at once. Headless, the run ends a little after
// the replay does (room for the result screen's own pause) unless --frames says otherwise.
bool start_replay(AppOptions& options, std::string& error) {
    game::ReplayFile file;
    if (!game::ReplayFile::load(options.replay_file, *game::Game().map_settings,
                                game::Game().location_loader->get_maps(), file, error))
        return false;
    start_in_first_frame([file] { game::Game().shift_replay->play(file); });
    if (!options.headless || options.frames) return true;
    auto left = std::make_shared<std::uint64_t>(0);
    auto& g = game::Game();
    g.shift_replay->finished.connect(g.lifetime(), [left] { *left = TICKS_AFTER_A_REPLAY; });
    g.update.connect(g.lifetime(), [left](double) {
        if (*left > 0 && --*left == 0) game::Game().quit();
    });
    return true;
}

#ifdef __EMSCRIPTEN__
// The host page's own functions (show_banner, hide_banner): called by fixed names
// only; a page without them is left as it is, and one whose function throws (a
// portal's SDK not ready yet) gets one warning in the console while the game goes on.
void call_host_page(const std::string& name) {
    if (name != "show_banner" && name != "hide_banner") return;
    const std::string js = "try { if (typeof window." + name + " === 'function') window." + name +
                           "(); } catch (e) { console.warn('" + name + " failed: ' + e); }";
    emscripten_run_script(js.c_str());
}
#endif

// The game hears the window's size from the start: --window's, else the window's own; a
// headless run without pictures stands for the configured screen.
void tell_window_size(const AppOptions& options, game::Program& program, const platform::SdlWindow* window) {
    if (options.window)
        program.window_resized({double(options.window->width), double(options.window->height)});
    else if (window)
        program.window_resized(window->window_size());
}

}  // namespace

int run(const AppOptions& given) {
    AppOptions options = given;
    std::string error;
    if (!check_start_paths(options, error)) {
        std::fprintf(stderr, "watchpost: %s\n", error.c_str());
        return 2;
    }
    if (!options.trace_file.empty() && !platform::trace::open(options.trace_file)) {
        std::fprintf(stderr, "watchpost: cannot write the trace file %s\n", options.trace_file.c_str());
        return 2;
    }
    platform::InputScript script;
    if (!options.input_file.empty()) {
        if (!script.load(options.input_file, error)) {
            std::fprintf(stderr, "watchpost: %s\n", error.c_str());
            return 2;
        }
    }
    if (options.headless) platform::log::set_quiet(true);

    game::ProgramOptions program_options = options.program;
    program_options.first_screen =
        options.shift_map.empty() && options.shift_code.empty() && options.replay_file.empty();
    auto program_owner = std::make_unique<game::Program>(program_options);
    game::Program& program = *program_owner;
    // A window when playing, an offscreen picture when a headless run wants screenshots.
    std::unique_ptr<platform::SdlWindow> window;
    if (!options.headless || !options.screenshots.empty()) {
        platform::WindowOptions wo;
        const auto& proj = program.os().project();
        wo.screen_size = {static_cast<double>(proj.window_width), static_cast<double>(proj.window_height)};
        wo.offscreen = options.headless;
        if (options.window) {
            wo.width = options.window->width;
            wo.height = options.window->height;
            wo.shoot_as_window = true;
        }
        wo.names = {proj.name, platform::build::window_class(), platform::build::app_id()};
        wo.icon_file = program.os().data_path("engine/window_icon.png");
        wo.pad_mappings_file = program.os().user_path("gamecontrollerdb.txt");
        window = platform::SdlWindow::open(proj.name, wo);
        if (!window) {
            std::fprintf(stderr, "watchpost: the window could not be opened\n");
            return 1;
        }
        program.os().on_pointer_mode = [w = window.get()](platform::PointerMode m) { w->set_pointer_mode(m); };
        program.pictures().set_enabled(true);
        if (!options.headless) {
            program.os().on_clipboard = [w = window.get()](const std::string& text) { w->set_clipboard_text(text); };
            program.os().clipboard_reader = [w = window.get()] { return w->clipboard_text(); };
        }
    }
    if (!options.headless) {
        program.audio().open_device();
        // Sounds are decoded ahead only where they are heard; a headless run decodes each at load.
        program.sounds().set_enabled(true);
    }

    program.start();
    tell_window_size(options, program, window.get());
    if (!apply_rules(options, error)) {
        std::fprintf(stderr, "watchpost: %s\n", error.c_str());
        return 2;
    }

    const bool started = (options.shift_map.empty() || start_shift(options, error)) &&
                         (options.shift_code.empty() || start_coded_shift(options.shift_code, error)) &&
                         (options.replay_file.empty() || start_replay(options, error));
    if (!started) {
        std::fprintf(stderr, "watchpost: %s\n", error.c_str());
        return 2;
    }

#ifdef __EMSCRIPTEN__
    // In a web page the browser calls each frame; what the run needs stays for the page's life.
    program.os().host_function_caller = [](const std::string& name) { call_host_page(name); };
    static auto* web_options = new AppOptions(options);
    static auto* web_script = new platform::InputScript(std::move(script));
    static auto* web_loop = new FrameLoop(*web_options, *program_owner.release(), window.release(), *web_script);
    emscripten_set_main_loop_arg([](void* loop) { static_cast<FrameLoop*>(loop)->frame(); }, web_loop, 0, true);
#else
    FrameLoop loop(options, program, window.get(), script);
    while (loop.frame()) {
    }
#endif

    if (!options.dump_file.empty() && !write_state_dump(options.dump_file)) {
        std::fprintf(stderr, "watchpost: cannot write the dump file %s\n", options.dump_file.c_str());
        return 1;
    }
    platform::trace::close();
    return 0;
}

}  // namespace app
