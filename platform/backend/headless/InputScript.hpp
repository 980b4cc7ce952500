#pragma once
// InputScript: timed input for headless runs, one event a line:
//
//   FRAME VERB ARGS
//   10 key_down m        30 key_up m         40 tap escape
//   50 mouse_move 960 540   51 mouse_down 0   52 mouse_up 0
//   60 click hud/back    61 click name:ok    62 click key:mm_play
//   70 text hello world  80 focus_out   90 focus_in   100 quit   105 wheel -1
//   106 close_window     (the window's close button; `quit` ends the run at once)
//   110 pad_down a       111 pad_up a        120 pad_tap dpdown
//   130 clipboard 7K2M-QX9D-0HAT-RW4E
//   140 touch_down 0 960 540   141 touch_move 0 700 540   150 touch_up 0 600 540
//   160 gl_context_lost  (the window's GL context dropped and made anew)
//
// Blank lines and lines starting with '#' are skipped. `tap` and `pad_tap`
// press at FRAME and release at FRAME+1 (pad buttons by their names in
// platform/input/PadButtons.hpp); `click` moves the pointer to the target's centre,
// presses button 0 at FRAME and releases it at FRAME+1; `clipboard` puts its
// text (quoted or not, as `text`) on the clipboard for a paste to take. The touch verbs put
// finger FINGER (0 to InputState::MAX_FINGERS - 1) down, move it and lift it at
// X Y in window pixels; mouse_move takes configured-screen pixels.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Variant.hpp"
#include "platform/input/InputState.hpp"

namespace platform {

class InputScript {
public:
    struct Hooks {
        /// Centre of a click target in configured-screen pixels, or nullopt when not found.
        std::function<std::optional<Vector2>(const std::string& target)> resolve_target;
        std::function<void(const std::string& target)> on_missed;
        std::function<void(bool focused)> on_focus;
        std::function<void()> on_quit;
        std::function<void(const std::string& text)> on_clipboard;
        std::function<void()> on_close_window;
        std::function<void()> on_context_lost;
        /// The key a key event presses or releases in place of its own; empty: its own.
        std::function<KeyCode(KeyCode)> map_key;
        /// Where a point of the window (in its pixels) falls on the configured screen; empty:
        /// the window is the configured screen (headless, a replay).
        std::function<Vector2(Vector2)> window_to_screen;
    };

    /// Reads and checks the whole script; false with "file:line: reason" in error.
    bool load(const std::string& path, std::string& error);
    bool parse(const std::string& text, const std::string& name, std::string& error);
    /// Applies the events of `frame` to the input state, in file order.
    void apply(std::uint64_t frame, InputState& input, const Hooks& hooks) const;
    /// The last frame with an event (0 for an empty script).
    std::uint64_t last_frame() const;
    /// The script line that makes event e at frame (text is written in quotes); empty for
    /// a key that has no name.
    static std::string line(std::uint64_t frame, const InputEvent& e);

private:
    enum class Verb { KeyDown, KeyUp, PadDown, PadUp, MouseMove, MouseDown, MouseUp, ClickPress, Text, Clipboard, Wheel,
                      TouchDown, TouchMove, TouchUp, FocusOut, FocusIn, Quit, CloseWindow, ContextLost };
    struct Event {
        std::uint64_t frame;
        Verb verb;
        int code = 0;
        Vector2 pos;
        std::string text;
        double notches = 0;
    };
    std::vector<Event> events_;
};

}  // namespace platform
