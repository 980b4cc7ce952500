/*
 * Translates between pad button names and SDL button codes by scanning one list of pairs from the
 * top, in either direction.
 */
#include "platform/input/PadButtons.hpp"

#include <SDL2/SDL_gamecontroller.h>

#include <utility>

#include "platform/core/AsciiCase.hpp"

namespace platform {
namespace {

// Built on the first call and kept until the program ends, so the loops below can hold references
// into it.
const std::vector<std::pair<std::string, PadButton>>& table() {
    static const std::vector<std::pair<std::string, PadButton>> t = {
        {"a", SDL_CONTROLLER_BUTTON_A},
        {"b", SDL_CONTROLLER_BUTTON_B},
        {"x", SDL_CONTROLLER_BUTTON_X},
        {"y", SDL_CONTROLLER_BUTTON_Y},
        {"back", SDL_CONTROLLER_BUTTON_BACK},
        {"start", SDL_CONTROLLER_BUTTON_START},
        {"leftshoulder", SDL_CONTROLLER_BUTTON_LEFTSHOULDER},
        {"rightshoulder", SDL_CONTROLLER_BUTTON_RIGHTSHOULDER},
        {"dpup", SDL_CONTROLLER_BUTTON_DPAD_UP},
        {"dpdown", SDL_CONTROLLER_BUTTON_DPAD_DOWN},
        {"dpleft", SDL_CONTROLLER_BUTTON_DPAD_LEFT},
        {"dpright", SDL_CONTROLLER_BUTTON_DPAD_RIGHT},
        {"leftstick", SDL_CONTROLLER_BUTTON_LEFTSTICK},
        {"rightstick", SDL_CONTROLLER_BUTTON_RIGHTSTICK},
    };
    return t;
}

}  // namespace

PadButton pad_button_from_name(const std::string& name) {
    // Only the caller's name is lowered, so a name in the table must itself be lower case to be
    // found.
    const std::string lower = ascii_lower(name);
    for (const auto& [n, code] : table())
        if (n == lower) return code;
    // Zero could not mean "none" here, because SDL gives code 0 to its A button.
    return PAD_NONE;
}

std::string pad_button_name(PadButton button) {
    for (const auto& [n, code] : table())
        if (code == button) return n;
    return "";
}

}  // namespace platform
