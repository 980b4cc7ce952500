#pragma once
// GuiInput: hands the pointer and the keyboard to the controls of the tree,
// once a frame, before SceneTree::step:
//
//   program.input().begin_frame(); ...backend events...
//   gui.dispatch(tree, program.input());
//   tree.step(delta);
//
// Which controls the pointer reaches: the visible controls under it whose
// mouse_filter is not Ignore, topmost first (highest canvas layer, then last
// in tree order; the tint does not matter). The first takes the pointer; if
// its filter is Pass the next one below also does, and so on until a control
// with Stop. Viewport worlds take no pointer events; a control clipped away
// by a clip_contents ancestor is not under the pointer.
//
// Each frame, in this order:
//   1. mouse_exited of controls the pointer no longer reaches, then
//      mouse_entered of those it newly reaches (every frame, moved or not:
//      a popup opening under a still pointer counts). A finger reaches
//      controls only while it is down: once it has lifted (and its release
//      has been handed out) every control is exited;
//   2. mouse buttons: a press goes to every control reached (_gui_mouse_down)
//      and gives button 0's press the keyboard focus (the first reached
//      control with FocusMode::Click takes it; none clears it). A press away
//      from the focused control takes the focus from it first and looks again
//      at what is under the pointer, so whatever the loss of focus shows or
//      enables already takes this press. The release
//      goes to the controls that took the press, wherever the pointer is;
//   3. while button 0 stays down: _gui_mouse_drag to the pressed controls; a
//      vertical move of DRAG_THRESHOLD pixels inside a scroll area that can
//      scroll turns the press into a scroll drag (the presses are cancelled);
//   4. the wheel scrolls the innermost scroll area around the topmost control;
//   5. typed text, then pressed keys, to the control holding the focus; a
//      paste chord (Ctrl+V, Shift+Insert) hands it the clipboard's text instead
//      of the key.
// Signals fire synchronously inside dispatch; receivers may change or free
// nodes: every control is held weakly between steps.

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Lifetime.hpp"
#include "platform/core/Variant.hpp"
#include "platform/input/Keys.hpp"
#include "platform/scene/CanvasDrawer.hpp"

namespace platform {

class Control;
class InputState;
class Node;
class SceneTree;
class ScrollContainer;

class GuiInput {
public:
    /// One frame of pointer and keyboard dispatch (see header note).
    void dispatch(SceneTree& tree, const InputState& input);

    /// The topmost control the pointer reached at the last dispatch, or nullptr.
    Control* hovered() const;
    /// Every control the pointer reached at the last dispatch, topmost first.
    std::vector<Control*> hovered_chain() const;

    /// The controls the pointer reaches at p (canvas pixels) in world, topmost first.
    static std::vector<Control*> controls_at(Node* world, Vector2 p);

    /// Screen pixels the pointer moves vertically before a press in a scroll area becomes a drag.
    static constexpr double DRAG_THRESHOLD = 12.0;

    /// Where a paste takes its text from; empty: nothing is pasted.
    std::function<std::string()> clipboard_text;
    /// Whether code, pressed with the keys held in input, asks for a paste.
    static bool is_paste(KeyCode code, const InputState& input);

private:
    /// The lists one search for the controls under the pointer fills; kept between frames.
    struct HitLists {
        std::vector<CanvasDrawer::Canvas> canvases;
        std::vector<Control*> hits;
        std::vector<Control*> chain;  ///< the answer, topmost first
    };
    static void find_controls_at(Node* world, Vector2 p, HitLists& lists);
    /// The pointer's chain at p, into hit_lists_.chain.
    const std::vector<Control*>& chain_at(Node* world, Vector2 p);

    void update_hover(const std::vector<Control*>& chain);
    /// Takes the focus from its owner unless the first focusable of targets is that owner;
    /// true when it did.
    bool release_focus_away_from(const std::vector<Control*>& targets);
    void press(int button, Vector2 p);
    void release(int button, Vector2 p);
    void drag(Vector2 p);
    void wheel(double notches);
    void keyboard(const InputState& input);

    std::vector<Weak<Control>> hover_;
    std::vector<Weak<Control>> pressed_[3];
    bool down_[3] = {false, false, false};
    Weak<ScrollContainer> drag_scroll_;
    Vector2 drag_start_;
    double drag_start_scroll_ = 0.0;
    bool dragging_ = false;
    HitLists hit_lists_;
};

}  // namespace platform
