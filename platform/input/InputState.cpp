/*
 * Turns the backend's writes into two kinds of state: what is held now, and what happened since
 * the last begin_frame. Writes with a valid number go to on_event first, before repeats and
 * swallowed presses are filtered out, so a listener gets the raw stream. Fingers keep their own
 * map and events, and one of them may also drive the mouse position and button 0. begin_frame
 * drops only the per-frame marks, so it must run before the writes meant for the coming frame;
 * held and swallowed input carries over.
 */
#include "platform/input/InputState.hpp"

#include <algorithm>

namespace platform {
namespace {
// The limit matches the three-element mouse arrays, which set_button indexes without a check of
// its own.
bool valid_button(int b) { return b >= 0 && b < 3; }
bool valid_finger(int f) { return f >= 0 && f < InputState::MAX_FINGERS; }

int mouse_action_button(const std::string& action) {
    if (action == "mclick0") return 0;
    if (action == "mclick1") return 1;
    return -1;
}
}  // namespace

void InputState::press_key(KeyCode code) {
    tell({InputEvent::Kind::KeyDown, code});
    if (swallowed_keys_.count(code)) return;
    // A repeated key-down finds the code already held and adds nothing: down, down, up leaves one
    // entry in pressed_now_ and two in key_events_.
    if (held_.insert(code).second) {
        pressed_now_.push_back(code);
        key_events_.push_back(code);
    }
}

void InputState::release_key(KeyCode code) {
    tell({InputEvent::Kind::KeyUp, code});
    // The hidden release ends the swallowing, so the next press counts again.
    if (swallowed_keys_.erase(code) != 0) return;
    if (held_.erase(code) != 0) key_events_.push_back(code);
}

// Takes the code out of held_ and, if it was there, into swallowed_keys_. A code is thus never in
// both sets, and further key-downs stay hidden until the release.
void InputState::swallow_key(KeyCode code) {
    const bool held = held_.erase(code) != 0;
    std::erase(pressed_now_, code);
    std::erase(key_events_, code);
    // A tap shorter than a frame is up already: there is no release left to hide.
    if (held) swallowed_keys_.insert(code);
}

void InputState::press_pad(PadButton button) {
    tell({InputEvent::Kind::PadDown, button});
    if (swallowed_pads_.count(button)) return;
    if (pads_held_.insert(button).second) pads_pressed_now_.push_back(button);
}

void InputState::release_pad(PadButton button) {
    tell({InputEvent::Kind::PadUp, button});
    if (swallowed_pads_.erase(button) != 0) return;
    pads_held_.erase(button);
}

bool InputState::is_pad_down_in_frame(PadButton button) const {
    return is_pad_held(button) ||
           std::find(pads_pressed_now_.begin(), pads_pressed_now_.end(), button) != pads_pressed_now_.end();
}

void InputState::swallow_pad(PadButton button) {
    const bool held = pads_held_.erase(button) != 0;
    std::erase(pads_pressed_now_, button);
    // Only a held button is remembered; otherwise its next real press would be swallowed.
    if (held) swallowed_pads_.insert(button);
}

bool InputState::is_key_down_in_frame(KeyCode code) const {
    return is_key_held(code) || std::find(pressed_now_.begin(), pressed_now_.end(), code) != pressed_now_.end();
}

void InputState::set_mouse_position(Vector2 pos) {
    tell({InputEvent::Kind::MouseMove, 0, pos});
    mouse_pos_ = pos;
    // Brings the pointer back after a lifted finger. A finger still holding it keeps button 0 and
    // moves the position again with its next move.
    pointer_is_finger_ = false;
}

void InputState::press_finger(int finger, Vector2 pos) {
    if (!valid_finger(finger)) return;
    tell({InputEvent::Kind::TouchDown, finger, pos});
    // A finger already down keeps its recorded position and adds no event.
    if (!fingers_.emplace(finger, pos).second) return;
    finger_events_.push_back({InputEvent::Kind::TouchDown, finger, pos});
    // A second finger leaves the pointer to the first; a held mouse button keeps it.
    if (pointer_finger_ >= 0 || mouse_held_[0]) return;
    pointer_finger_ = finger;
    pointer_is_finger_ = true;
    mouse_pos_ = pos;
    // press_mouse would send a MouseDown on top of the TouchDown and clear pointer_is_finger_.
    set_button(0, true);
}

void InputState::move_finger(int finger, Vector2 pos) {
    if (!valid_finger(finger)) return;
    tell({InputEvent::Kind::TouchMove, finger, pos});
    auto it = fingers_.find(finger);
    if (it == fingers_.end()) return;
    it->second = pos;
    finger_events_.push_back({InputEvent::Kind::TouchMove, finger, pos});
    if (finger == pointer_finger_) mouse_pos_ = pos;
}

void InputState::release_finger(int finger, Vector2 pos) {
    if (!valid_finger(finger)) return;
    tell({InputEvent::Kind::TouchUp, finger, pos});
    if (fingers_.erase(finger) == 0) return;
    finger_events_.push_back({InputEvent::Kind::TouchUp, finger, pos});
    if (finger != pointer_finger_) return;
    // pointer_is_finger_ stays true, which makes pointer_present() false from here. Another finger
    // still down does not take over; the next new touch can.
    pointer_finger_ = -1;
    mouse_pos_ = pos;
    set_button(0, false);
}

void InputState::add_text(const std::string& utf8) {
    tell({InputEvent::Kind::Text, 0, {}, utf8});
    text_.push_back(utf8);
}

void InputState::add_wheel(double notches) {
    tell({InputEvent::Kind::Wheel, 0, {}, {}, notches});
    // Turns within a frame add up: 1, 1 and -1 read as 1.
    wheel_ += notches;
}

void InputState::press_mouse(int button) {
    if (!valid_button(button)) return;
    tell({InputEvent::Kind::MouseDown, button});
    pointer_is_finger_ = false;
    set_button(button, true);
}

void InputState::release_mouse(int button) {
    if (!valid_button(button)) return;
    tell({InputEvent::Kind::MouseUp, button});
    // The finger holding button 0 lets go of it itself, when it lifts.
    if (button == 0 && pointer_finger_ >= 0) return;
    set_button(button, false);
}

// Marks only real changes. A click shorter than a frame leaves both marks set while mouse_held_ is
// false. The caller must have checked b.
void InputState::set_button(int b, bool down) {
    if (down && !mouse_held_[b]) mouse_pressed_now_[b] = true;
    if (!down && mouse_held_[b]) mouse_released_now_[b] = true;
    mouse_held_[b] = down;
}

void InputState::begin_frame() {
    pressed_now_.clear();
    key_events_.clear();
    pads_pressed_now_.clear();
    finger_events_.clear();
    text_.clear();
    wheel_ = 0.0;
    for (int b = 0; b < 3; ++b) {
        mouse_pressed_now_[b] = false;
        mouse_released_now_[b] = false;
    }
}

// An unknown name maps to -1 and reads as not held; button 2 has no action name and is reached
// through is_mouse_held.
bool InputState::is_action_held(const std::string& action) const {
    int b = mouse_action_button(action);
    return b >= 0 && mouse_held_[b];
}

bool InputState::is_action_just_pressed(const std::string& action) const {
    int b = mouse_action_button(action);
    return b >= 0 && mouse_pressed_now_[b];
}

bool InputState::is_mouse_held(int button) const {
    return valid_button(button) && mouse_held_[button];
}
bool InputState::is_mouse_just_pressed(int button) const {
    return valid_button(button) && mouse_pressed_now_[button];
}
bool InputState::is_mouse_just_released(int button) const {
    return valid_button(button) && mouse_released_now_[button];
}

}  // namespace platform
