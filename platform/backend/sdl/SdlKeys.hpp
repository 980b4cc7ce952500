#pragma once
// SdlKeys: the game's key code of an SDL key event. The keys of the typing
// block (letters, digits and the punctuation beside them) are named by where
// they sit, as on a US keyboard, so the bindings "a", "d", "r" work under any
// layout: a Russian one gives those keys Cyrillic codes, a French one puts its
// "q" where "a" sits. Every other key is named by what it is.

#include <SDL2/SDL_keyboard.h>

#include "platform/input/Keys.hpp"

namespace platform {

KeyCode key_code_of(const SDL_Keysym& keysym);

}  // namespace platform
