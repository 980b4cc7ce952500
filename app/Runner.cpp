#include "app/Runner.hpp"

#include <cstdio>

#include "app/ClickTargets.hpp"
#include "app/StateDump.hpp"
#include "game/core/GameContext.hpp"
#include "game/core/Program.hpp"
#include "game/shift/MapSettings.hpp"
#include "platform/backend/headless/InputScript.hpp"
#include "platform/core/ConfigFile.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Trace.hpp"

namespace app {
namespace {

constexpr double HEADLESS_DELTA = 1.0 / 60.0;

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
    if (!options.headless) {
        std::fprintf(stderr, "watchpost: the window is not available in this build yet; use --headless\n");
        return 2;
    }
    platform::log::set_quiet(true);

    game::Program program(options.program);
    program.start();
    std::string error;
    if (!apply_rules(options, error)) {
        std::fprintf(stderr, "watchpost: %s\n", error.c_str());
        return 2;
    }

    const auto hooks = script_hooks();
    for (std::uint64_t frame = 1;; ++frame) {
        if (options.frames && frame > *options.frames) break;
        program.input().begin_frame();
        platform::trace::set_frame(frame);
        script.apply(frame, program.input(), hooks);
        program.step(HEADLESS_DELTA);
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
