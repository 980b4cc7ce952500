#pragma once
// MenuFocus: the keys and the pad in menus. In the topmost open popup, or on
// a screen of menus when none is open (not at the desk, whose layout tags it
// "desk": there the keys and the pad are the desk's own), one control has the
// focus and a FocusFrame shows it:
//
//   arrows, D-pad      the nearest control that way (a slider or number
//                      field takes left and right as less and more)
//   Tab, X / Shift+Tab, Y   the next / the previous control, in layout order
//   Enter, A           presses the focused button (a text field takes the
//                      keyboard for typing)
//
// Until the player uses these keys or the pad nothing is shown, and the first
// press only shows where the focus is. With the pad in use, a menu that opens
// shows its focus at once. The focused button is lit as if pointed at. The
// mouse hides the frame again; the focus stays
// where it was, and a popup that closes gives the focus back to the menu
// beneath as it was left. Nothing moves while the input gate is closed (a
// text field being typed into closes it); once its number is confirmed with
// Enter, up, down and Tab leave the field while left and right stay its own.
//
// The press that pressed a button is used up (InputState::swallow_*): an
// action on the same key, polled later in the frame or while it is held, never
// sees it, so A that confirmed a report does not open the report menu again.

#include <utility>
#include <vector>

#include "platform/core/Lifetime.hpp"
#include "platform/core/Variant.hpp"

namespace platform {
class Control;
class Node;
}  // namespace platform

namespace game {

class FocusFrame;

class MenuFocus {
public:
    /// The tag of a screen whose keys and pad are its own (the desk).
    static constexpr const char* OWN_KEYS_TAG = "desk";

    enum class Move { Up, Down, Left, Right, Next, Previous, Confirm };

    /// Connects to the game context's update.
    MenuFocus();

    /// The control with the focus in the menu in front, or nullptr.
    platform::Control* focused() const { return focused_.get(); }
    /// Whether the focus frame is shown.
    bool shown() const;

    /// The control a move reaches from `from` among targets (in layout order): for a
    /// direction the nearest whose centre lies that way (nullptr when none does), for
    /// Next and Previous the neighbour in the list, round at the ends.
    static platform::Control* neighbour(const std::vector<platform::Control*>& targets,
                                        const platform::Control* from, Move move);
    /// The controls the focus can take in scope, in layout order.
    static std::vector<platform::Control*> targets(platform::Node* scope);

    platform::Lifetime& lifetime() { return life_; }

private:
    struct Command {
        Move move;
        int key = 0;     // the key that gave it, or 0
        int button = -1; // the pad button that gave it, or -1
    };
    void on_update(double delta);
    platform::Node* scope() const;
    std::vector<Command> commands() const;
    /// Carries out one command on the focused control; false when the menu may be gone.
    bool apply(const Command& c, std::vector<platform::Control*>& list);
    void show_frame(bool on);
    void light_buttons(const std::vector<platform::Control*>& list);
    void switch_scope(platform::Node* s);

    platform::Weak<platform::Node> scope_;
    platform::Weak<platform::Control> focused_;
    platform::Weak<FocusFrame> frame_;
    std::vector<std::pair<platform::Weak<platform::Node>, platform::Weak<platform::Control>>> remembered_;
    bool active_ = false;
    bool lit_ = false;
    platform::Vector2 last_mouse_;
    platform::Lifetime life_;
};

}  // namespace game
