#pragma once
// InputState: what the keyboard, mouse, game pads, fingers and window focus are
// doing now. The window backend (or the headless input script) writes it
// between frames; the game reads it during the frame. The buttons of every
// plugged-in pad count as one pad.
//
// Fingers are the pointer too: the first finger down (while mouse button 0 is
// up) moves the pointer and holds button 0 until it lifts, so a tap clicks as
// the mouse does. A lifted finger leaves no pointer behind: pointer_present()
// is false from then until the mouse moves or is pressed again, so nothing
// stays hovered where the finger was.

#include <functional>
#include <map>
#include <string>
#include <unordered_set>
#include <vector>

#include "platform/core/Variant.hpp"
#include "platform/input/Keys.hpp"
#include "platform/input/PadButtons.hpp"

namespace platform {

/// One write of the backend into the input state, as a replay records it.
struct InputEvent {
    enum class Kind { KeyDown, KeyUp, PadDown, PadUp, MouseMove, MouseDown, MouseUp, Text, Wheel,
                      TouchDown, TouchMove, TouchUp };
    Kind kind = Kind::KeyDown;
    int code = 0;        ///< the key code, the pad button, the mouse button or the finger
    Vector2 pos;         ///< MouseMove, Touch*: where (configured-screen pixels)
    std::string text;    ///< Text: what was typed
    double notches = 0;  ///< Wheel: how far
};

class InputState {
public:
    /// Fingers are numbered 0 to MAX_FINGERS - 1 by the backend; others are not seen.
    static constexpr int MAX_FINGERS = 10;

    // ---- written by the backend, between frames
    void press_key(KeyCode code);
    void release_key(KeyCode code);
    /// Mouse position in configured-screen pixels.
    void set_mouse_position(Vector2 pos);
    void press_pad(PadButton button);
    void release_pad(PadButton button);
    void press_mouse(int button);
    void release_mouse(int button);
    /// A finger touches, moves or lifts at pos (configured-screen pixels). A finger that is not
    /// down does not move or lift; one down already does not touch again.
    void press_finger(int finger, Vector2 pos);
    void move_finger(int finger, Vector2 pos);
    void release_finger(int finger, Vector2 pos);
    void add_text(const std::string& utf8);
    /// Mouse wheel turned by notches (positive: away from the player, which scrolls up).
    void add_wheel(double notches);
    /// Told of every write above, in the order they come; empty when nobody listens.
    std::function<void(const InputEvent&)> on_event;
    /// Starts a new frame: "pressed this frame" marks and typed text of the last frame are dropped.
    void begin_frame();

    // ---- read by the game
    bool is_key_held(KeyCode code) const { return held_.count(code) != 0; }
    /// Held now, or went down since the last begin_frame: a tap shorter than a frame counts.
    bool is_key_down_in_frame(KeyCode code) const;
    /// Whether any key is held now or went down since the last begin_frame: when none is,
    /// is_key_down_in_frame is false for every key.
    bool any_key_down_in_frame() const { return !held_.empty() || !pressed_now_.empty(); }
    /// Keys that went down since the last begin_frame, in order.
    const std::vector<KeyCode>& keys_pressed_this_frame() const { return pressed_now_; }
    /// Every key that went down or up since the last begin_frame, in the order it happened.
    const std::vector<KeyCode>& key_events_this_frame() const { return key_events_; }
    Vector2 mouse_position() const { return mouse_pos_; }
    /// Keys held now, in no particular order.
    const std::unordered_set<KeyCode>& held_keys() const { return held_; }
    /// Whether the input action of that name is held: "mclick0" and "mclick1" are the mouse buttons.
    bool is_action_held(const std::string& action) const;
    /// Whether the input action went down in this frame.
    bool is_action_just_pressed(const std::string& action) const;
    bool is_mouse_held(int button) const;
    bool is_mouse_just_pressed(int button) const;
    bool is_mouse_just_released(int button) const;
    bool is_pad_held(PadButton button) const { return pads_held_.count(button) != 0; }
    /// Held now, or went down since the last begin_frame.
    bool is_pad_down_in_frame(PadButton button) const;
    /// As any_key_down_in_frame, for the pad's buttons.
    bool any_pad_down_in_frame() const { return !pads_held_.empty() || !pads_pressed_now_.empty(); }
    /// Pad buttons that went down since the last begin_frame, in order.
    const std::vector<PadButton>& pads_pressed_this_frame() const { return pads_pressed_now_; }

    /// Uses up a press that did its job (a menu button pressed with Enter or the pad's A):
    /// from now until the key or button is let go, nothing reads it as down, and its release
    /// is not an event either. A key or button not down changes nothing.
    void swallow_key(KeyCode code);
    void swallow_pad(PadButton button);

    /// Fingers down now, by number, where they are.
    const std::map<int, Vector2>& fingers() const { return fingers_; }
    /// Every finger that touched, moved or lifted since the last begin_frame, in order
    /// (kinds TouchDown, TouchMove, TouchUp).
    const std::vector<InputEvent>& finger_events_this_frame() const { return finger_events_; }
    /// Whether a finger holds the pointer (and button 0) now.
    bool finger_holds_pointer() const { return pointer_finger_ >= 0; }
    /// Whether the pointer points anywhere: false once the finger that held it has lifted,
    /// until the mouse moves or is pressed.
    bool pointer_present() const { return !pointer_is_finger_ || pointer_finger_ >= 0; }

    /// Text typed in this frame (UTF-8 pieces, in order).
    const std::vector<std::string>& text_this_frame() const { return text_; }
    /// Wheel notches turned in this frame (positive: away from the player).
    double wheel_this_frame() const { return wheel_; }

private:
    void tell(InputEvent e) const {
        if (on_event) on_event(e);
    }

    /// Button b goes down or up as the pointer's button, without telling on_event.
    void set_button(int b, bool down);

    std::unordered_set<KeyCode> held_;
    std::vector<KeyCode> pressed_now_;
    std::vector<KeyCode> key_events_;
    std::unordered_set<KeyCode> swallowed_keys_;
    std::unordered_set<PadButton> pads_held_;
    std::vector<PadButton> pads_pressed_now_;
    std::unordered_set<PadButton> swallowed_pads_;
    Vector2 mouse_pos_;
    bool mouse_held_[3] = {false, false, false};
    bool mouse_pressed_now_[3] = {false, false, false};
    bool mouse_released_now_[3] = {false, false, false};
    std::map<int, Vector2> fingers_;
    std::vector<InputEvent> finger_events_;
    int pointer_finger_ = -1;        // the finger that holds the pointer, or -1
    bool pointer_is_finger_ = false; // the pointer was last moved by a finger
    std::vector<std::string> text_;
    double wheel_ = 0.0;
};

}  // namespace platform
