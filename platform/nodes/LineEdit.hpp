#pragma once
// LineEdit: a one-line text field. A click gives it the keyboard focus
// (GuiInput); while it has the focus, typed text goes in at the caret and
// Backspace, Delete, Left, Right, Home, End edit and move it; Enter (or the
// keypad's) emits text_entered and keeps the focus; Escape gives the focus up.
// Every edit by the player emits text_changed with the whole text; set_text
// by code emits nothing.
// Control characters are never taken in, nor any the field's `accepts` turns
// away; max_length (0: no limit) counts characters, and text beyond it is cut.
// A paste (Ctrl+V, Shift+Insert) goes in as typed text does.
// With select_on_focus, gaining the focus (the click that gives it included)
// selects the whole text: typing or pasting then replaces it, Backspace and
// Delete clear it, and a key that moves the caret lets it go.
//
// Drawn: an optional background, the text (or the placeholder while it is
// empty) left-aligned and centred vertically, scrolled so the caret stays in
// view, clipped to the rectangle; the selection behind it; the caret while focused.

#include <functional>
#include <memory>
#include <string>

#include "platform/resources/Font.hpp"
#include "platform/scene/Control.hpp"

namespace platform {

class LineEdit : public Control {
public:
    explicit LineEdit(std::string name = "");
    const char* class_name() const override { return "LineEdit"; }

    const std::string& text() const { return text_; }
    /// Replaces the text (cut to max_length) and puts the caret at its end; no signal.
    void set_text(std::string text);
    /// Shown, dimmed, while the text is empty.
    std::string placeholder;
    int max_length() const { return max_length_; }
    /// Limit of characters; 0 or less: none. The text is cut to it.
    void set_max_length(int n);
    /// Caret position in characters from the start.
    int caret_position() const { return caret_; }
    void set_caret_position(int i);
    /// When false the field takes no typing (it still takes the focus).
    bool editable = true;
    /// Which characters typing and pasting may put in; empty: any that is not a control.
    std::function<bool(char32_t)> accepts;
    /// Gaining the focus selects the whole text.
    bool select_on_focus = false;
    /// Selects the whole text (nothing when it is empty).
    void select_all();
    bool has_selection() const { return selected_; }

    std::shared_ptr<Font> font;
    int font_size = 16;
    Color font_color{1, 1, 1, 1};
    Color placeholder_color{1, 1, 1, 0.5};
    Color caret_color{1, 1, 1, 1};
    Color selection_color{0.35, 0.6, 0.4, 0.6};
    /// Filled behind the text; alpha 0 (default) draws nothing.
    Color background_color{0, 0, 0, 0};

    Signal<std::string> text_changed;
    Signal<std::string> text_entered;

    /// Pixels between the rectangle's left edge and the text.
    static constexpr double PADDING = 4.0;

    Vector2 get_minimum_size() const override;
    void _draw(Renderer& renderer, const Transform2D& xf, const Color& tint) override;
    void _gui_mouse_down(int button, Vector2 local) override;
    void _gui_text(const std::string& utf8) override;
    void _gui_paste(const std::string& utf8) override;
    void _gui_key(KeyCode code) override;

private:
    Font* used_font() const;
    int length() const;
    double caret_x(int caret) const;
    void on_focus_entered();
    /// The selected text goes (nothing without a selection).
    void drop_selection_text();

    std::string text_;
    int max_length_ = 0;
    int caret_ = 0;
    double scroll_x_ = 0.0;
    bool selected_ = false;
    // The press that gives the focus comes right after it: it keeps the selection.
    bool focus_press_pending_ = false;
};

}  // namespace platform
