/*
 * Edits and draws a single line of UTF-8 text. Positions and limits count code points, so edits
 * decode text_, change it and encode it again. Typing, pasting and keys change text_ and caret_
 * and then emit text_changed, while the setters stay silent. Selection is all or nothing, held in
 * selected_. _draw adjusts scroll_x_ to the caret, and mouse presses use that same offset to find
 * the caret position.
 */
#include "platform/nodes/LineEdit.hpp"

#include <algorithm>
#include <cmath>

#include "platform/nodes/NodeResources.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/resources/Utf8.hpp"

namespace platform {
namespace {
struct EditKeys {
    KeyCode backspace = key_code_from_name("backspace");
    KeyCode del = key_code_from_name("delete");
    KeyCode left = key_code_from_name("left");
    KeyCode right = key_code_from_name("right");
    KeyCode home = key_code_from_name("home");
    KeyCode end = key_code_from_name("end");
    KeyCode enter = key_code_from_name("enter");
    KeyCode kp_enter = key_code_from_name("kp_enter");
    KeyCode escape = key_code_from_name("escape");
};
const EditKeys& keys() {
    // Built on the first call, so the key names are looked up once.
    static const EditKeys k;
    return k;
}

// Cuts by code points, so a multi-byte character is never split. A negative n gives an empty
// string, and n past the end gives the whole text.
std::string prefix(const std::string& text, int n) {
    const std::u32string cps = utf8::decode(text);
    return utf8::encode(std::u32string_view(cps).substr(0, std::size_t(std::max(0, n))));
}
}  // namespace

LineEdit::LineEdit(std::string name) : Control(std::move(name)) {
    focus_mode = FocusMode::Click;
    focus_entered.connect(this, &LineEdit::on_focus_entered);
    focus_exited.connect(lifetime(), [this] {
        selected_ = false;
        focus_press_pending_ = false;
    });
}

void LineEdit::on_focus_entered() {
    if (!select_on_focus) return;
    select_all();
    // Tells the next mouse press to leave the selection alone; typing or a key clears it first if
    // no press comes.
    focus_press_pending_ = true;
}

void LineEdit::select_all() {
    selected_ = !text_.empty();
    caret_ = length();
}

void LineEdit::drop_selection_text() {
    if (!selected_) return;
    selected_ = false;
    text_.clear();
    caret_ = 0;
}

Font* LineEdit::used_font() const {
    Font* f = font ? font.get() : NodeResources::default_font().get();
    return f && f->valid() ? f : nullptr;
}

int LineEdit::length() const { return int(utf8::length(text_)); }

void LineEdit::set_text(std::string text) {
    text_ = std::move(text);
    selected_ = false;
    if (max_length_ > 0 && length() > max_length_) text_ = prefix(text_, max_length_);
    caret_ = length();
}

void LineEdit::set_max_length(int n) {
    max_length_ = std::max(0, n);
    if (max_length_ > 0 && length() > max_length_) {
        text_ = prefix(text_, max_length_);
        caret_ = std::min(caret_, max_length_);
    }
}

void LineEdit::set_caret_position(int i) { caret_ = std::clamp(i, 0, length()); }

double LineEdit::caret_x(int caret) const {
    const Font* f = used_font();
    return f ? f->measure(prefix(text_, caret), font_size).x : 0.0;
}

Vector2 LineEdit::get_minimum_size() const {
    const Font* f = used_font();
    return {2 * PADDING, f ? double(f->line_height(font_size)) : 0.0};
}

void LineEdit::_gui_mouse_down(int button, Vector2 local) {
    if (button != 0) return;
    // Without this return, the click that gave the focus would drop the selection just made by
    // on_focus_entered().
    if (focus_press_pending_) {
        focus_press_pending_ = false;
        return;
    }
    selected_ = false;
    // The caret goes to the character boundary nearest the click.
    const double x = local.x - PADDING + scroll_x_;
    int best = 0;
    // Boundary 0 is the starting candidate. With boundaries at 0, 10 and 20, x = 14 has distances
    // 14, 4 and 6, so the caret goes to 1; a tie keeps the left one.
    double best_d = std::abs(x);
    for (int i = 1; i <= length(); ++i) {
        const double d = std::abs(caret_x(i) - x);
        if (d < best_d) {
            best = i;
            best_d = d;
        }
    }
    caret_ = best;
}

void LineEdit::_gui_text(const std::string& utf8) {
    focus_press_pending_ = false;
    if (!editable) return;
    std::u32string typed;
    for (char32_t cp : utf8::decode(utf8))
        if (cp >= 0x20 && cp != 0x7f && (!accepts || accepts(cp))) typed.push_back(cp);
    // Input that is filtered away entirely leaves the selection and text untouched.
    if (typed.empty()) return;
    // The selection goes before the room is computed, so its characters don't count against
    // max_length_.
    drop_selection_text();
    std::u32string cps = utf8::decode(text_);
    if (max_length_ > 0)
        typed.resize(std::min(typed.size(), std::size_t(std::max(0, max_length_ - int(cps.size())))));
    if (typed.empty()) return;
    caret_ = std::clamp(caret_, 0, int(cps.size()));
    cps.insert(std::size_t(caret_), typed);
    caret_ += int(typed.size());
    text_ = utf8::encode(cps);
    text_changed.emit(text_);
}

// The clipboard is the player's own text: it is taken in as typing, so the field's filter and
// length hold for it as well (a line break or a tab in it is dropped, not kept).
void LineEdit::_gui_paste(const std::string& utf8) { _gui_text(utf8); }

void LineEdit::_gui_key(KeyCode code) {
    const EditKeys& k = keys();
    focus_press_pending_ = false;
    // Handled before the caret logic, so one press clears the whole selection instead of a single
    // character.
    if (selected_ && editable && (code == k.backspace || code == k.del)) {
        drop_selection_text();
        text_changed.emit(text_);
        return;
    }
    if (code == k.left || code == k.right || code == k.home || code == k.end) selected_ = false;
    const int n = length();
    caret_ = std::clamp(caret_, 0, n);
    if (code == k.enter || code == k.kp_enter) {
        text_entered.emit(text_);
    } else if (code == k.escape) {
        release_focus();
    } else if (code == k.left) {
        caret_ = std::max(0, caret_ - 1);
    } else if (code == k.right) {
        caret_ = std::min(n, caret_ + 1);
    } else if (code == k.home) {
        caret_ = 0;
    } else if (code == k.end) {
        caret_ = n;
    } else if (editable && ((code == k.backspace && caret_ > 0) || (code == k.del && caret_ < n))) {
        std::u32string cps = utf8::decode(text_);
        // Backspace steps back first, so both keys erase at the caret: in "abc" with the caret at
        // 2, it moves to 1 and "b" goes.
        if (code == k.backspace) --caret_;
        cps.erase(std::size_t(caret_), 1);
        text_ = utf8::encode(cps);
        text_changed.emit(text_);
    }
}

void LineEdit::_draw(Renderer& renderer, const Transform2D& xf, const Color& tint) {
    if (size.x <= 0.0 || size.y <= 0.0) return;
    const Rect2 box({0, 0}, size);
    if (background_color.a > 0.0) renderer.draw_rect(xf, box, background_color * tint);
    Font* f = used_font();
    if (!f) return;
    // The caret must lie within the text before it is measured and used for scrolling.
    caret_ = std::clamp(caret_, 0, length());
    const double view = std::max(0.0, size.x - 2 * PADDING);
    const double cx = caret_x(caret_);
    // Scrolls just enough to show the caret. With a view of 100 and no scroll, a caret at 130
    // scrolls to 30; moving it back to 20 then scrolls to 20.
    if (cx - scroll_x_ > view) scroll_x_ = cx - view;
    if (cx < scroll_x_) scroll_x_ = cx;
    const double line_h = f->line_height(font_size);
    const Vector2 at(PADDING - scroll_x_, (size.y - line_h) * 0.5);
    renderer.push_clip(xf, box);
    // Drawn before the text so the glyphs stay on top of it.
    if (selected_) renderer.draw_rect(xf, Rect2(at.x, at.y, caret_x(length()), line_h), selection_color * tint);
    if (text_.empty())
        renderer.draw_text(xf, *f, font_size, placeholder, {PADDING, at.y}, placeholder_color * tint);
    else
        renderer.draw_text(xf, *f, font_size, text_, at, font_color * tint);
    if (has_focus()) renderer.draw_rect(xf, Rect2(at.x + cx, at.y, 2.0, line_h), caret_color * tint);
    renderer.pop_clip();
}

}  // namespace platform
