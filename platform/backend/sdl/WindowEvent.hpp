#pragma once
// WindowEvent: one thing the window reported during poll(), in the order it
// happened. The app turns these into the game's signals (focus, quit) and
// hands raw key events to whoever captures keys; held keys, buttons, the
// mouse position and typed text are also written into the InputState.

#include <string>

#include "platform/core/Variant.hpp"
#include "platform/input/Keys.hpp"

namespace platform {

struct WindowEvent {
    enum class Type {
        Quit,         ///< the system asked the game to end (a signal, logging out)
        Close,        ///< the player pressed the window's close button
        FocusGained,  ///< the window got the keyboard focus
        FocusLost,    ///< the window lost it; held keys and buttons were released
        KeyDown,      ///< key pressed; repeat is true for the system's auto-repeat
        KeyUp,        ///< key released
        MouseDown,    ///< button pressed at position
        MouseUp,      ///< button released at position
        Wheel,        ///< wheel turned: wheel.y > 0 away from the player (scroll up)
        Text,         ///< text typed (UTF-8), for text fields
        Resized,      ///< the window has a new size (turned, dragged, made full screen)
    };
    explicit WindowEvent(Type t = Type::Quit) : type(t) {}

    Type type;
    KeyCode key = KEY_NONE;  ///< KeyDown, KeyUp
    bool repeat = false;     ///< KeyDown
    int button = -1;         ///< MouseDown, MouseUp: 0 left, 1 right, 2 middle
    Vector2 position;        ///< Mouse*, Wheel: pointer in configured-screen pixels
    Vector2 wheel;           ///< Wheel: notches turned
    std::string text;        ///< Text
    Vector2 size;            ///< Resized: the window's size in window pixels
};

}  // namespace platform
