/*
 * Turns one frame's pointer, wheel and keyboard state into calls on controls. dispatch arranges
 * the tree, finds the chain of controls under the pointer and updates the hover from it, then
 * handles buttons, dragging, wheel and keys in that order. A press goes to the hovered chain; the
 * drags and the release that follow go to the controls that took that press, wherever the pointer
 * is by then. Controls are remembered between steps through weak references, because a handler may
 * free them.
 */
#include "platform/scene/GuiInput.hpp"

#include <algorithm>
#include <cmath>

#include "platform/input/InputState.hpp"
#include "platform/nodes/ScrollContainer.hpp"
#include "platform/scene/CanvasDrawer.hpp"
#include "platform/scene/Control.hpp"
#include "platform/scene/SceneTree.hpp"

namespace platform {
namespace {

// Adds the controls below n that the pointer p reaches, in tree order; xf is n's canvas transform.
void collect_hits(const Node& n, Vector2 p, const Transform2D& xf, bool clipped_out, std::vector<Control*>& hits) {
    for (const auto& child : n.children()) {
        Node& c = *child;
        // A subtree without controls (a camera's sprites) holds nothing to hit.
        if (c.controls_in_subtree() == 0 || c.is_queued_for_deletion() || starts_canvas(&c)) continue;
        auto* ci = node_cast<CanvasItem>(&c);
        if (!ci) {
            collect_hits(c, p, xf, clipped_out, hits);
            continue;
        }
        if (!ci->visible) continue;
        auto* control = node_cast<Control>(ci);
        // Below a clipped-away control nothing is reached, so there is nothing to test; nor
        // where the pointer passes through (Ignore) without a clip.
        const bool takes = control && !clipped_out && control->mouse_filter != Control::MouseFilter::Ignore;
        const bool clips = control && !clipped_out && control->clip_contents;
        // The count includes the node itself, so a control with none below it has 1 and is not
        // descended into.
        const bool controls_below = c.controls_in_subtree() > (control ? 1u : 0u);
        if (!takes && !clips && !controls_below) continue;
        const Transform2D child_xf = xf * ci->get_transform();
        bool clipped = clipped_out;
        if (takes || clips) {
            // The point is carried into the control's own coordinates. For a control at (100, 50)
            // with scale 2 on an untransformed canvas, p = (150, 70) becomes (25, 10), which is
            // then tested against the unscaled size.
            const bool inside = Rect2({0, 0}, control->size).has_point(child_xf.affine_inverse().xform(p));
            if (inside && takes) hits.push_back(control);
            // Only clip_contents cuts children off; without it they can be hit outside their
            // parent's rectangle. Once clipped_out is set, this branch is not entered, so the flag
            // holds for the whole subtree.
            clipped = clips && !inside;
        }
        if (controls_below) collect_hits(c, p, child_xf, clipped, hits);
    }
}

Vector2 local_point(const Control& c, Vector2 p) {
    return c.get_global_transform().affine_inverse().xform(p);
}

std::vector<Control*> alive(const std::vector<Weak<Control>>& list) {
    std::vector<Control*> out;
    for (const auto& w : list)
        if (Control* c = w.get()) out.push_back(c);
    return out;
}

// Calls fn for each control of the list still alive when its turn comes: a
// receiver may free a later control. The list is copied first, so fn may change it.
template <class Fn>
void for_each_alive(std::vector<Weak<Control>> list, Fn&& fn) {
    for (const auto& w : list)
        if (Control* c = w.get()) fn(*c);
}

// The scroll area a press on `top` may drag: top itself or its nearest ancestor of that kind.
ScrollContainer* scroll_area_of(Node* top) {
    for (Node* n = top; n && !starts_canvas(n); n = n->parent())
        if (auto* sc = node_cast<ScrollContainer>(n); sc && sc->is_visible_in_tree()) return sc;
    return nullptr;
}

}  // namespace

std::vector<Control*> GuiInput::controls_at(Node* world, Vector2 p) {
    // Uses lists of its own, so a query from elsewhere does not disturb the chain dispatch is
    // working with.
    HitLists lists;
    find_controls_at(world, p, lists);
    return std::move(lists.chain);
}

void GuiInput::find_controls_at(Node* world, Vector2 p, HitLists& lists) {
    lists.hits.clear();
    lists.chain.clear();
    CanvasDrawer::canvases(world, lists.canvases);
    for (const CanvasDrawer::Canvas& canvas : lists.canvases)
        collect_hits(*canvas.root, p, Transform2D(), false, lists.hits);
    // Hits lie in drawing order, so reading them backwards meets the topmost first. With hits
    // panel (Stop), button (Stop), badge (Pass), the chain is badge, button; the panel is left
    // out.
    for (auto it = lists.hits.rbegin(); it != lists.hits.rend(); ++it) {
        lists.chain.push_back(*it);
        if ((*it)->mouse_filter == Control::MouseFilter::Stop) break;
    }
}

const std::vector<Control*>& GuiInput::chain_at(Node* world, Vector2 p) {
    // The result refers to hit_lists_, so the next call overwrites it.
    find_controls_at(world, p, hit_lists_);
    return hit_lists_.chain;
}

Control* GuiInput::hovered() const {
    for (const auto& w : hover_)
        if (Control* c = w.get()) return c;
    return nullptr;
}

std::vector<Control*> GuiInput::hovered_chain() const { return alive(hover_); }

void GuiInput::dispatch(SceneTree& tree, const InputState& input) {
    // Placement comes first, so that hits are tested against this frame's rectangles.
    CanvasDrawer::arrange(tree.root());
    if (Control* f = Control::focus_owner(); f && (!f->is_inside_tree() || !f->is_visible_in_tree()))
        f->release_focus();

    const Vector2 p = input.mouse_position();
    // A lifted finger points at nothing; one lifting in this frame still releases where it lifted.
    const bool pointing = input.pointer_present() || input.is_mouse_just_released(0);
    if (pointing)
        update_hover(chain_at(tree.root(), p));
    else
        update_hover({});

    for (int b = 0; b < 3; ++b) {
        // A press and a release may both fall into one frame, in either order.
        if (down_[b] && input.is_mouse_just_released(b)) release(b, p);
        if (input.is_mouse_just_pressed(b)) {
            // Losing the focus emits a signal whose receivers may change the tree, so the chain is
            // looked up again before the press is delivered.
            if (b == 0 && release_focus_away_from(hovered_chain())) update_hover(chain_at(tree.root(), p));
            press(b, p);
            // A button pressed in this frame but no longer held went up after the press, so its
            // release follows at once.
            if (!input.is_mouse_held(b)) release(b, p);
        }
    }
    // The hover is cleared only after the releases, which read hovered_ to tell whether the
    // pointer was still inside.
    if (!input.pointer_present() && !hover_.empty()) update_hover({});
    if (down_[0]) drag(p);
    if (input.wheel_this_frame() != 0.0) wheel(input.wheel_this_frame());
    keyboard(input);
}

void GuiInput::update_hover(const std::vector<Control*>& chain) {
    // The pointer reaches what it reached: no control enters or leaves (most frames).
    if (chain.size() == hover_.size() &&
        std::equal(chain.begin(), chain.end(), hover_.begin(), [](Control* c, const Weak<Control>& w) { return w.get() == c; }))
        return;
    std::vector<Weak<Control>> next(chain.begin(), chain.end());
    std::vector<Weak<Control>> old = std::move(hover_);
    // The new chain is stored before any signal goes out, so receivers asking hovered() get the
    // new answer.
    hover_ = next;
    for_each_alive(std::move(old), [&](Control& c) {
        // Only addresses are compared here; chain's pointers are not followed, as a receiver may
        // have freed one of them.
        if (std::find(chain.begin(), chain.end(), &c) != chain.end()) return;
        c.hovered_ = false;
        c.mouse_exited.emit();
    });
    for_each_alive(std::move(next), [](Control& c) {
        if (c.hovered_) return;
        c.hovered_ = true;
        c.mouse_entered.emit();
    });
}

bool GuiInput::release_focus_away_from(const std::vector<Control*>& targets) {
    Control* f = Control::focus_owner();
    if (!f) return false;
    auto focusable = std::find_if(targets.begin(), targets.end(), [](Control* c) {
        return c->focus_mode == Control::FocusMode::Click;
    });
    // The focus stays only if its holder is the first Click control in the chain, the same one
    // that press() would pick. True tells the caller that focus_exited was emitted.
    if (focusable != targets.end() && *focusable == f) return false;
    f->release_focus();
    return true;
}

void GuiInput::press(int button, Vector2 p) {
    std::vector<Control*> targets = alive(hover_);
    down_[button] = true;
    // Remembered apart from the hover, which may change while the button is down.
    pressed_[button].assign(targets.begin(), targets.end());
    if (button == 0) {
        dragging_ = false;
        drag_scroll_ = Weak<ScrollContainer>();
        // One control in the chain that drags itself, such as a slider inside a scroll area, is
        // enough to rule out scrolling for this press.
        const bool keeps = std::any_of(targets.begin(), targets.end(),
                                       [](Control* c) { return c->_gui_keeps_drag(); });
        if (!targets.empty() && !keeps) {
            if (ScrollContainer* sc = scroll_area_of(targets.front())) {
                drag_scroll_ = Weak<ScrollContainer>(sc);
                drag_start_ = p;
                // The scroll offset at the press is kept, so that each drag step is worked out
                // from the start and errors do not add up.
                drag_start_scroll_ = sc->scroll_vertical();
            }
        }
        auto focusable = std::find_if(targets.begin(), targets.end(), [](Control* c) {
            return c->focus_mode == Control::FocusMode::Click;
        });
        if (focusable != targets.end()) (*focusable)->grab_focus();
    }
    for_each_alive(pressed_[button], [&](Control& c) { c._gui_mouse_down(button, local_point(c, p)); });
}

void GuiInput::release(int button, Vector2 p) {
    // The list is taken out and the button marked as up before any handler runs, so handlers meet
    // the finished state.
    std::vector<Weak<Control>> targets = std::move(pressed_[button]);
    pressed_[button].clear();
    down_[button] = false;
    if (button == 0) {
        if (ScrollContainer* sc = drag_scroll_.get(); sc && dragging_) sc->settle();
        dragging_ = false;
        drag_scroll_ = Weak<ScrollContainer>();
    }
    for_each_alive(std::move(targets),
                   [&](Control& c) { c._gui_mouse_up(button, local_point(c, p), c.hovered_); });
}

void GuiInput::drag(Vector2 p) {
    if (ScrollContainer* sc = drag_scroll_.get()) {
        // Small movements stay an ordinary press, and so does any movement in an area with nothing
        // to scroll.
        if (!dragging_ && std::abs(p.y - drag_start_.y) >= DRAG_THRESHOLD && sc->max_scroll() > 0.0) {
            dragging_ = true;
            std::vector<Weak<Control>> cancelled = std::move(pressed_[0]);
            // With the list emptied, the cancelled controls get neither further drags nor a
            // mouse_up from the later release.
            pressed_[0].clear();
            for_each_alive(std::move(cancelled), [](Control& c) { c._gui_mouse_cancel(); });
        }
        // Fetched again because a cancel handler may have freed the scroll area.
        if (dragging_ && (sc = drag_scroll_.get())) {
            const Transform2D inv = sc->get_global_transform().affine_inverse();
            // Movement is measured in the area's own coordinates: at scale 2, a pointer moving up
            // 40 gives moved = -20, and the content scrolls 20 further than at the press. An area
            // scaled to 0 gives no finite value and is left alone.
            const double moved = inv.xform(p).y - inv.xform(drag_start_).y;
            if (std::isfinite(moved)) sc->set_scroll_vertical(drag_start_scroll_ - moved);
        }
    }
    for_each_alive(pressed_[0], [&](Control& c) { c._gui_mouse_drag(local_point(c, p)); });
}

void GuiInput::wheel(double notches) {
    Control* top = hovered();
    // The innermost area gets the wheel first; if scroll_by_wheel returns false, the next one
    // outwards is tried, up to the edge of the canvas.
    for (Node* n = top; n && !starts_canvas(n); n = n->parent())
        if (auto* sc = node_cast<ScrollContainer>(n); sc && sc->scroll_by_wheel(notches)) return;
}

bool GuiInput::is_paste(KeyCode code, const InputState& input) {
    // The names are looked up once, at the first call, and kept.
    static const KeyCode v = key_code_from_name("v"), insert = key_code_from_name("insert");
    static const KeyCode ctrl = key_code_from_name("ctrl"), rctrl = key_code_from_name("rctrl");
    static const KeyCode shift = key_code_from_name("shift"), rshift = key_code_from_name("rshift");
    if (code == v) return input.is_key_held(ctrl) || input.is_key_held(rctrl);
    if (code == insert) return input.is_key_held(shift) || input.is_key_held(rshift);
    return false;
}

void GuiInput::keyboard(const InputState& input) {
    // The focus is asked for anew for each piece of text and each key, since handling one may move
    // or clear it. All text is delivered before the keys.
    for (const std::string& piece : input.text_this_frame())
        if (Control* f = Control::focus_owner()) f->_gui_text(piece);
    for (KeyCode code : input.keys_pressed_this_frame()) {
        Control* f = Control::focus_owner();
        if (!f) continue;
        if (is_paste(code, input))
            f->_gui_paste(clipboard_text ? clipboard_text() : std::string());
        else
            f->_gui_key(code);
    }
}

}  // namespace platform
