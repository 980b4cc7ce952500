/*
 * Translates between key names and SDL key codes, using two maps built once and only read
 * afterwards. Several names may lead to one code, but a code leads back to a single name. Names
 * are stored in lower case, so lookups lower their input first when it has capitals.
 */
#include "platform/input/Keys.hpp"

#include <SDL2/SDL_keycode.h>

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "platform/core/AsciiCase.hpp"

namespace platform {
namespace {

struct KeyTable {
    std::unordered_map<std::string, KeyCode> by_name;
    std::unordered_map<KeyCode, std::string> by_code;

    // emplace leaves an existing entry alone, so the order of the add calls decides which name a
    // code gets.
    void add(const std::string& name, KeyCode code) {
        by_name.emplace(name, code);
        by_code.emplace(code, name);  // the first name given for a code is its name
    }

    KeyTable() {
        // SDL's codes for letters and digits are their ASCII values, so the character itself
        // serves as the code.
        for (char c = 'a'; c <= 'z'; ++c) add(std::string(1, c), static_cast<KeyCode>(c));
        for (char c = '0'; c <= '9'; ++c) add(std::string(1, c), static_cast<KeyCode>(c));
        // SDL numbers F1 to F12 in a row: i = 12 gives SDLK_F1 + 11, which is SDLK_F12.
        for (int i = 1; i <= 12; ++i) add("f" + std::to_string(i), SDLK_F1 + (i - 1));
        const std::vector<std::pair<const char*, KeyCode>> named = {
            {"enter", SDLK_RETURN},     {"escape", SDLK_ESCAPE},   {"space", SDLK_SPACE},
            {"backspace", SDLK_BACKSPACE}, {"tab", SDLK_TAB},     {"left", SDLK_LEFT},
            {"right", SDLK_RIGHT},      {"up", SDLK_UP},           {"down", SDLK_DOWN},
            {"shift", SDLK_LSHIFT},     {"ctrl", SDLK_LCTRL},      {"alt", SDLK_LALT},
            {"rshift", SDLK_RSHIFT},    {"rctrl", SDLK_RCTRL},     {"ralt", SDLK_RALT},
            {"insert", SDLK_INSERT},    {"delete", SDLK_DELETE},   {"home", SDLK_HOME},
            {"end", SDLK_END},          {"pageup", SDLK_PAGEUP},   {"pagedown", SDLK_PAGEDOWN},
            {"minus", SDLK_MINUS},      {"equal", SDLK_EQUALS},    {"comma", SDLK_COMMA},
            {"period", SDLK_PERIOD},    {"slash", SDLK_SLASH},     {"semicolon", SDLK_SEMICOLON},
            {"apostrophe", SDLK_QUOTE}, {"bracketleft", SDLK_LEFTBRACKET},
            {"bracketright", SDLK_RIGHTBRACKET}, {"backslash", SDLK_BACKSLASH},
            {"quoteleft", SDLK_BACKQUOTE}, {"capslock", SDLK_CAPSLOCK},
            {"kp_enter", SDLK_KP_ENTER}, {"kp_0", SDLK_KP_0},      {"kp_1", SDLK_KP_1},
            {"kp_2", SDLK_KP_2},        {"kp_3", SDLK_KP_3},       {"kp_4", SDLK_KP_4},
            {"kp_5", SDLK_KP_5},        {"kp_6", SDLK_KP_6},       {"kp_7", SDLK_KP_7},
            {"kp_8", SDLK_KP_8},        {"kp_9", SDLK_KP_9},
        };
        for (const auto& [name, code] : named) add(name, code);
        // Other spellings players and map authors use for the same keys.
        by_name.emplace("return", SDLK_RETURN);
        // Entered in by_name alone, so SDLK_ESCAPE still reads back as "escape".
        by_name.emplace("esc", SDLK_ESCAPE);
    }
};

// Built on the first call, which C++ runs just once even if threads race to it.
const KeyTable& table() {
    static const KeyTable t;
    return t;
}

}  // namespace

KeyCode key_code_from_name(const std::string& name) {
    // The game asks for its bindings every frame, already in lower case: no copy for them.
    const bool lower = std::none_of(name.begin(), name.end(), [](char ch) { return ch >= 'A' && ch <= 'Z'; });
    const auto& by_name = table().by_name;
    // "Esc" is lowered to "esc" and found; an unknown name gives KEY_NONE.
    auto it = lower ? by_name.find(name) : by_name.find(ascii_lower(name));
    return it == by_name.end() ? KEY_NONE : it->second;
}

// A code without a name gives an empty string.
std::string key_name_from_code(KeyCode code) {
    auto it = table().by_code.find(code);
    return it == table().by_code.end() ? std::string() : it->second;
}

bool names_same_key(const std::string& a, const std::string& b) {
    if (a == b) return true;
    const KeyCode code = key_code_from_name(a);
    // Without the KEY_NONE test, any two unknown names would match. "Return" and "enter" both give
    // SDLK_RETURN and do match; unknown names match only when spelled identically, by the test
    // above.
    return code != KEY_NONE && code == key_code_from_name(b);
}

}  // namespace platform
