// The headless run's input script on any text: parsing never faults, and a script that
// parses plays through its first frames and its last into an input state, with click
// targets that are found or missed by turns.
#include "FuzzCheck.hpp"
#include "platform/backend/headless/InputScript.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    platform::InputScript script;
    std::string error;
    if (!script.parse(fuzz::text_of(data, size), "input", error)) return 0;
    platform::InputState input;
    bool found = false;
    platform::InputScript::Hooks hooks;
    hooks.resolve_target = [&](const std::string& target) -> std::optional<platform::Vector2> {
        found = !found;
        return found ? std::optional<platform::Vector2>(platform::Vector2(static_cast<double>(target.size()), 0))
                     : std::nullopt;
    };
    hooks.on_missed = [](const std::string&) {};
    hooks.on_focus = [](bool) {};
    hooks.on_quit = [] {};
    constexpr std::uint64_t FIRST_FRAMES = 256;
    for (std::uint64_t frame = 0; frame < FIRST_FRAMES; ++frame) {
        input.begin_frame();
        script.apply(frame, input, hooks);
    }
    for (std::uint64_t frame : {script.last_frame(), script.last_frame() + 1}) {
        input.begin_frame();
        script.apply(frame, input, hooks);
    }
    return 0;
}
