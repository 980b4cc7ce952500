#pragma once
// ScrollContainer: a scroll list. Its first child control (the content,
// usually a VBoxContainer) is placed at the top-left corner, moved up by
// scroll_vertical, and drawn and clickable only inside the container's
// rectangle. The player scrolls with the mouse wheel over it and by dragging
// the list up or down (GuiInput); the scroll stays within 0..max_scroll().
// With a snap_step it rests on whole steps (a list of rows of that pitch never
// stops with a row cut): a wheel notch moves one step, a drag settles on the
// nearest step when let go. It draws nothing itself.

#include "platform/scene/Control.hpp"

namespace platform {

class ScrollContainer : public Control {
public:
    static constexpr Kind KIND = KIND_SCROLL_CONTAINER;
    explicit ScrollContainer(std::string name = "");
    const char* class_name() const override { return "ScrollContainer"; }

    /// Pixels scrolled per wheel notch.
    double scroll_step = 60.0;
    /// Above 0: the scroll rests on whole multiples of it (or at the end).
    double snap_step = 0.0;

    /// Pixels the content is scrolled up by.
    double scroll_vertical() const { return scroll_; }
    /// Scrolls to v, kept within 0..max_scroll().
    void set_scroll_vertical(double v);
    /// How far the content can scroll: its height beyond the container's, or 0.
    double max_scroll() const;
    /// The content: the first child control, or nullptr.
    Control* content() const;
    /// Scrolls by wheel notches (positive scrolls up); false when there is nothing to scroll.
    bool scroll_by_wheel(double notches);
    /// Moves to the nearest whole snap step (nothing without one).
    void settle();

    void _arrange_children() override;

private:
    double scroll_ = 0.0;
};

}  // namespace platform
