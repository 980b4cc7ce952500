/*
 * Maps a key's scancode, its place on the board, to a fixed keycode, and falls back to the
 * layout's own keycode for the rest.
 */
#include "platform/backend/sdl/SdlKeys.hpp"

namespace platform {

KeyCode key_code_of(const SDL_Keysym& keysym) {
    const SDL_Scancode sc = keysym.scancode;
    // Both ranges run in the same order, so the offset carries over: D is A + 3 and gives SDLK_a +
    // 3.
    if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z) return SDLK_a + (sc - SDL_SCANCODE_A);
    if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9) return SDLK_1 + (sc - SDL_SCANCODE_1);
    switch (sc) {
        // SDL's scancode for 0 follows 9, so it cannot join the range above.
        case SDL_SCANCODE_0: return SDLK_0;
        case SDL_SCANCODE_MINUS: return SDLK_MINUS;
        case SDL_SCANCODE_EQUALS: return SDLK_EQUALS;
        case SDL_SCANCODE_LEFTBRACKET: return SDLK_LEFTBRACKET;
        case SDL_SCANCODE_RIGHTBRACKET: return SDLK_RIGHTBRACKET;
        case SDL_SCANCODE_BACKSLASH: return SDLK_BACKSLASH;
        case SDL_SCANCODE_SEMICOLON: return SDLK_SEMICOLON;
        case SDL_SCANCODE_APOSTROPHE: return SDLK_QUOTE;
        case SDL_SCANCODE_GRAVE: return SDLK_BACKQUOTE;
        case SDL_SCANCODE_COMMA: return SDLK_COMMA;
        case SDL_SCANCODE_PERIOD: return SDLK_PERIOD;
        case SDL_SCANCODE_SLASH: return SDLK_SLASH;
        default: return keysym.sym;
    }
}

}  // namespace platform
