#include "app/Runner.hpp"

#include <algorithm>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif
#include <cstdio>
#include <memory>

#include "app/FrameLoop.hpp"
#include "app/StartChecks.hpp"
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

namespace app {
namespace {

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

}  // namespace

int run(const AppOptions& options) {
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
    program_options.first_screen = options.shift_map.empty();
    auto program_owner = std::make_unique<game::Program>(program_options);
    game::Program& program = *program_owner;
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
        program.pictures().set_enabled(true);
    }
    if (!options.headless) program.audio().open_device();

    program.start();
    if (!apply_rules(options, error)) {
        std::fprintf(stderr, "watchpost: %s\n", error.c_str());
        return 2;
    }

    if (!options.shift_map.empty() && !start_shift(options.shift_map, error)) {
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
