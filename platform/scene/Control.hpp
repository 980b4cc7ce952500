#pragma once
// Control: a rectangular canvas item of the interface (position and size in
// configured-screen pixels, relative to its parent; scale about its top-left
// corner). The mouse filter decides whether it takes pointer events: Stop
// takes them, Pass takes them and lets the control below see them too,
// Ignore never takes them (its children still may). A control takes the
// pointer whatever its tint, so an invisible (alpha 0) rectangle still shields
// what lies below; a hidden one does not.
//
// GuiInput calls the _gui_* hooks once a frame (see GuiInput.hpp); containers
// place their children in _arrange_children, which runs children first before
// every draw and every dispatch.
//
// Keyboard focus: one control of the program holds it at a time (a text
// field being typed into). A click on a control whose focus_mode is Click
// gives it the focus; a click on nothing that takes the focus clears it.

#include <string>

#include "platform/core/Rect2.hpp"
#include "platform/core/Signal.hpp"
#include "platform/input/Keys.hpp"
#include "platform/scene/CanvasItem.hpp"

namespace platform {

class Control : public CanvasItem {
public:
    enum class MouseFilter { Stop, Pass, Ignore };
    enum class FocusMode { None, Click };

    static constexpr Kind KIND = KIND_CONTROL;
    explicit Control(std::string name = "") : CanvasItem(std::move(name)) { add_kind(KIND); }
    const char* class_name() const override { return "Control"; }

    Vector2 position;
    Vector2 size;
    Vector2 custom_minimum_size;
    Vector2 scale{1.0, 1.0};
    MouseFilter mouse_filter = MouseFilter::Stop;
    FocusMode focus_mode = FocusMode::None;
    /// Children are drawn, and take the pointer, only inside this control's rectangle.
    bool clip_contents = false;

    Transform2D get_transform() const override {
        return Transform2D::from_parts(position, 0.0, scale);
    }
    /// The rectangle in the parent's coordinates.
    Rect2 get_rect() const { return {position, size}; }
    /// Top-left corner on the canvas this control is drawn on.
    Vector2 get_global_position() const;
    /// Moves the control so that its top-left corner lies at p on its canvas.
    void set_global_position(Vector2 p);
    /// Whether a point of the canvas lies inside the rectangle (edges as Rect2::has_point).
    bool has_global_point(Vector2 p) const;

    /// The smallest size its content needs (a label's text, a container's children).
    virtual Vector2 get_minimum_size() const { return {}; }
    /// The larger of custom_minimum_size and get_minimum_size on each side.
    Vector2 get_combined_minimum_size() const;

    /// True while the pointer is over this control and reaches it (see GuiInput).
    bool is_hovered() const { return hovered_; }
    /// Emitted when the pointer starts and stops reaching this control.
    Signal<> mouse_entered;
    Signal<> mouse_exited;

    /// Takes the keyboard focus from whoever holds it (focus_exited there, focus_entered here).
    void grab_focus();
    /// Gives the focus up if this control holds it.
    void release_focus();
    bool has_focus() const { return focus_owner() == this; }
    /// The control holding the keyboard focus, or nullptr.
    static Control* focus_owner();
    Signal<> focus_entered;
    Signal<> focus_exited;

    // ---- called by CanvasDrawer and GuiInput
    /// Places the children (containers); children have been arranged already.
    /// The default places nothing; the first call tells the arranging walk to pass the control by.
    virtual void _arrange_children() { stop_counting_step(STEP_ARRANGE); }
    /// A mouse button went down while the pointer reached this control (local coordinates).
    virtual void _gui_mouse_down(int button, Vector2 local) {}
    /// That button went up; inside tells whether the pointer still reaches this control.
    virtual void _gui_mouse_up(int button, Vector2 local, bool inside) {}
    /// Once a frame while button 0 stays down after a press on this control.
    virtual void _gui_mouse_drag(Vector2 local) {}
    /// A press on this control was taken over by a scroll drag: no mouse_up follows.
    virtual void _gui_mouse_cancel() {}
    /// True for controls that drag themselves (a slider), so a scroll area never takes over.
    virtual bool _gui_keeps_drag() const { return false; }
    /// Text typed while this control holds the focus.
    virtual void _gui_text(const std::string& utf8) {}
    /// The clipboard's text, pasted (Ctrl+V, Shift+Insert) while this control holds the focus.
    virtual void _gui_paste(const std::string& utf8) {}
    /// A key went down while this control holds the focus.
    virtual void _gui_key(KeyCode code) {}

private:
    friend class GuiInput;
    bool hovered_ = false;
};

}  // namespace platform
