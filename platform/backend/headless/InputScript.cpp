/*
 * Turns a text script into a list of events ordered by frame and feeds them to the input state as
 * the frames come. parse() checks every line before anything can run, and load() only fetches the
 * text for it. apply() finds a frame's events by binary search, so it relies on the sort at the
 * end of parse() and keeps no cursor of its own. What the input state cannot do itself, such as
 * finding a click target or quitting, goes through the hooks. line() works the other way, writing
 * an input event as a script line, and does not touch the stored events.
 */
#include "platform/backend/headless/InputScript.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <sstream>

#include "platform/core/Blanks.hpp"
#include "platform/core/NumberText.hpp"
#include "platform/input/Keys.hpp"
#include "platform/input/PadButtons.hpp"
#include "platform/os/FileSystem.hpp"

namespace platform {
namespace {

// Accepts only a string that is a number from end to end: "12x" stops at the x and fails the
// pointer check, while a sign, a leading blank or a value too big for 64 bits fails too. out may
// have been written even when the answer is false.
bool parse_u64(const std::string& s, std::uint64_t& out) {
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return !s.empty() && r.ec == std::errc() && r.ptr == s.data() + s.size();
}

}  // namespace

bool InputScript::load(const std::string& path, std::string& error) {
    std::string why;
    auto text = fs::read_text_file(path, &why);
    if (!text) {
        error = "the input script " + path + " " + why;
        return false;
    }
    return parse(*text, path, error);
}

bool InputScript::parse(const std::string& text, const std::string& name, std::string& error) {
    events_.clear();
    std::istringstream in(text);
    std::string line;
    int line_no = 0;
    // Clears the events read so far, so a script with a bad line never runs by half. It returns
    // false so that callers can report and leave in one statement.
    auto fail = [&](const std::string& why) {
        error = name + ":" + std::to_string(line_no) + ": " + why;
        events_.clear();
        return false;
    };
    while (std::getline(in, line)) {
        // Counted before blank and comment lines are skipped, so that error messages give the line
        // as an editor shows it.
        ++line_no;
        line = trim_blanks(line);
        if (line.empty() || line[0] == '#') continue;
        std::istringstream ls(line);
        std::string frame_s, verb;
        ls >> frame_s >> verb;
        std::uint64_t frame = 0;
        if (!parse_u64(frame_s, frame)) return fail("a line starts with its frame number, not '" + frame_s + "'");
        std::string rest;
        // Takes all that follows the verb, inner blanks included, so a target or a text may hold
        // several words. It stays empty when nothing follows.
        std::getline(ls, rest);
        rest = trim_blanks(rest);

        auto key_arg = [&](int& code) {
            code = key_code_from_name(rest);
            return code != KEY_NONE;
        };
        auto button_arg = [&](int& b) {
            std::uint64_t v = 0;
            // The range is checked while the value is still 64 bits wide, so a huge number cannot
            // wrap round to a valid button in the cast.
            if (!parse_u64(rest, v) || v > 2) return false;
            b = static_cast<int>(v);
            return true;
        };
        // Starts as KeyDown, which is why key_down and tap set no verb below.
        Event ev{frame, Verb::KeyDown};
        if (verb == "key_down" || verb == "key_up" || verb == "tap") {
            if (!key_arg(ev.code)) return fail("unknown key name '" + rest + "'");
            if (verb == "key_up") ev.verb = Verb::KeyUp;
            events_.push_back(ev);
            // "5 tap m" gives a press at 5 and a release at 6. The release may land ahead of
            // events from later lines with a lower frame; the final sort puts that right.
            if (verb == "tap") events_.push_back(Event{frame + 1, Verb::KeyUp, ev.code});
        } else if (verb == "pad_down" || verb == "pad_up" || verb == "pad_tap") {
            ev.code = pad_button_from_name(rest);
            if (ev.code == PAD_NONE) return fail("unknown pad button '" + rest + "'");
            ev.verb = verb == "pad_up" ? Verb::PadUp : Verb::PadDown;
            events_.push_back(ev);
            if (verb == "pad_tap") events_.push_back(Event{frame + 1, Verb::PadUp, ev.code});
        } else if (verb == "mouse_move") {
            std::istringstream xs(rest);
            std::string xa, ya, extra;
            // A third word lands in extra and fails the line, so "1 2 3" is refused instead of
            // losing its 3.
            xs >> xa >> ya >> extra;
            if (!parse_real(xa, ev.pos.x) || !parse_real(ya, ev.pos.y) || !extra.empty())
                return fail("mouse_move needs X Y");
            ev.verb = Verb::MouseMove;
            events_.push_back(ev);
        } else if (verb == "touch_down" || verb == "touch_move" || verb == "touch_up") {
            std::istringstream ts(rest);
            std::string fa, xa, ya, extra;
            ts >> fa >> xa >> ya >> extra;
            std::uint64_t finger = 0;
            // The finger is compared unsigned before it is narrowed to int, so what reaches the
            // input state is within 0 to MAX_FINGERS - 1.
            if (!parse_u64(fa, finger) || finger >= static_cast<std::uint64_t>(InputState::MAX_FINGERS) ||
                !parse_real(xa, ev.pos.x) || !parse_real(ya, ev.pos.y) || !std::isfinite(ev.pos.x) ||
                !std::isfinite(ev.pos.y) || !extra.empty())
                return fail(verb + " needs a finger 0 to " + std::to_string(InputState::MAX_FINGERS - 1) + " and X Y");
            ev.code = static_cast<int>(finger);
            ev.verb = verb == "touch_down" ? Verb::TouchDown : verb == "touch_move" ? Verb::TouchMove : Verb::TouchUp;
            events_.push_back(ev);
        } else if (verb == "mouse_down" || verb == "mouse_up") {
            if (!button_arg(ev.code)) return fail(verb + " needs a button 0, 1 or 2");
            ev.verb = verb == "mouse_down" ? Verb::MouseDown : Verb::MouseUp;
            events_.push_back(ev);
        } else if (verb == "click") {
            if (rest.empty()) return fail("click needs a target");
            ev.verb = Verb::ClickPress;
            ev.text = rest;
            events_.push_back(ev);
            // Queued whatever becomes of the press: when apply() finds no target it skips the
            // press, yet this release still goes out a frame later.
            events_.push_back(Event{frame + 1, Verb::MouseUp, 0});
        } else if (verb == "text" || verb == "clipboard") {
            // Quotes protect outer blanks from the trimming above. Only one outer pair is removed
            // and there are no escapes: "a"b" gives a"b, and a single quote mark alone stays as it
            // is.
            if (rest.size() >= 2 && rest.front() == '"' && rest.back() == '"') rest = rest.substr(1, rest.size() - 2);
            ev.verb = verb == "text" ? Verb::Text : Verb::Clipboard;
            ev.text = rest;
            events_.push_back(ev);
        } else if (verb == "wheel") {
            if (!parse_real(rest, ev.notches)) return fail("wheel needs a number of notches");
            ev.verb = Verb::Wheel;
            events_.push_back(ev);
        } else if (verb == "focus_out" || verb == "focus_in" || verb == "quit" || verb == "close_window" ||
                   verb == "gl_context_lost") {
            if (!rest.empty()) return fail(verb + " takes no arguments");
            // The condition above lets through just five verbs, so the last branch can only be
            // close_window. A verb added there needs its own case here.
            ev.verb = verb == "focus_out"         ? Verb::FocusOut
                      : verb == "focus_in"        ? Verb::FocusIn
                      : verb == "quit"            ? Verb::Quit
                      : verb == "gl_context_lost" ? Verb::ContextLost
                                                  : Verb::CloseWindow;
            events_.push_back(ev);
        } else {
            return fail("unknown verb '" + verb + "'");
        }
    }
    // Lines may stand in any order in the script. The sort has to be stable, because events of the
    // same frame must keep their file order: a mouse_move written before a mouse_down has to be
    // applied first.
    std::stable_sort(events_.begin(), events_.end(),
                     [](const Event& a, const Event& b) { return a.frame < b.frame; });
    return true;
}

// Call it once for each frame. Events match on the exact frame number, so those of a skipped frame
// are not made up for later, and a frame applied twice repeats its events.
void InputScript::apply(std::uint64_t frame, InputState& input, const Hooks& hooks) const {
    auto it = std::lower_bound(events_.begin(), events_.end(), frame,
                               [](const Event& e, std::uint64_t f) { return e.frame < f; });
    for (; it != events_.end() && it->frame == frame; ++it) {
        const Event& e = *it;
        switch (e.verb) {
            // Press and release are mapped separately, so map_key must give the same answer for
            // both, or the key that went down is not the one released.
            case Verb::KeyDown: input.press_key(hooks.map_key ? hooks.map_key(e.code) : e.code); break;
            case Verb::KeyUp: input.release_key(hooks.map_key ? hooks.map_key(e.code) : e.code); break;
            case Verb::PadDown: input.press_pad(e.code); break;
            case Verb::PadUp: input.release_pad(e.code); break;
            case Verb::MouseMove: input.set_mouse_position(e.pos); break;
            case Verb::MouseDown: input.press_mouse(e.code); break;
            case Verb::MouseUp: input.release_mouse(e.code); break;
            case Verb::ClickPress: {
                // The target is looked up when the click happens, not when the script is read, so
                // it need only exist by this frame. Without the hook, each click counts as missed.
                std::optional<Vector2> at = hooks.resolve_target ? hooks.resolve_target(e.text) : std::nullopt;
                if (!at) {
                    if (hooks.on_missed) hooks.on_missed(e.text);
                    break;
                }
                // The pointer moves first so that the press happens at the target.
                input.set_mouse_position(*at);
                input.press_mouse(0);
                break;
            }
            case Verb::TouchDown:
            case Verb::TouchMove:
            case Verb::TouchUp: {
                const Vector2 at = hooks.window_to_screen ? hooks.window_to_screen(e.pos) : e.pos;
                if (e.verb == Verb::TouchDown)
                    input.press_finger(e.code, at);
                else if (e.verb == Verb::TouchMove)
                    input.move_finger(e.code, at);
                else
                    input.release_finger(e.code, at);
                break;
            }
            case Verb::Text: input.add_text(e.text); break;
            case Verb::Clipboard:
                if (hooks.on_clipboard) hooks.on_clipboard(e.text);
                break;
            case Verb::Wheel: input.add_wheel(e.notches); break;
            case Verb::FocusOut:
                if (hooks.on_focus) hooks.on_focus(false);
                break;
            case Verb::FocusIn:
                if (hooks.on_focus) hooks.on_focus(true);
                break;
            case Verb::Quit:
                if (hooks.on_quit) hooks.on_quit();
                break;
            case Verb::CloseWindow:
                if (hooks.on_close_window) hooks.on_close_window();
                break;
            case Verb::ContextLost:
                if (hooks.on_context_lost) hooks.on_context_lost();
                break;
        }
    }
}

// An empty result means the event has no script form, and the caller should write no line for it.
std::string InputScript::line(std::uint64_t frame, const InputEvent& e) {
    const std::string at = std::to_string(frame) + " ";
    switch (e.kind) {
        case InputEvent::Kind::KeyDown:
        case InputEvent::Kind::KeyUp: {
            const std::string name = key_name_from_code(e.code);
            if (name.empty()) return "";
            return at + (e.kind == InputEvent::Kind::KeyDown ? "key_down " : "key_up ") + name;
        }
        case InputEvent::Kind::PadDown:
        case InputEvent::Kind::PadUp: {
            const std::string name = pad_button_name(e.code);
            if (name.empty()) return "";
            return at + (e.kind == InputEvent::Kind::PadDown ? "pad_down " : "pad_up ") + name;
        }
        case InputEvent::Kind::MouseMove:
            return at + "mouse_move " + shortest_real_text(e.pos.x) + " " + shortest_real_text(e.pos.y);
        case InputEvent::Kind::MouseDown: return at + "mouse_down " + std::to_string(e.code);
        case InputEvent::Kind::MouseUp: return at + "mouse_up " + std::to_string(e.code);
        case InputEvent::Kind::Text:
            // A line ends the event; typing never holds a line break.
            if (e.text.find_first_of("\r\n") != std::string::npos) return "";
            // The quotes keep leading and trailing blanks through the trimming in parse(). Quote
            // marks inside need no escape, since parse() strips just the outer pair.
            return at + "text \"" + e.text + "\"";
        case InputEvent::Kind::Wheel: return at + "wheel " + shortest_real_text(e.notches);
        case InputEvent::Kind::TouchDown:
        case InputEvent::Kind::TouchMove:
        case InputEvent::Kind::TouchUp: {
            const char* verb = e.kind == InputEvent::Kind::TouchDown   ? "touch_down "
                               : e.kind == InputEvent::Kind::TouchMove ? "touch_move "
                                                                       : "touch_up ";
            return at + verb + std::to_string(e.code) + " " + shortest_real_text(e.pos.x) + " " +
                   shortest_real_text(e.pos.y);
        }
    }
    return "";
}

// The list is sorted, so its last event has the highest frame. Added releases count: a script with
// only "5 tap m" gives 6.
std::uint64_t InputScript::last_frame() const { return events_.empty() ? 0 : events_.back().frame; }

}  // namespace platform
