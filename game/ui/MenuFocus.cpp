#include "game/ui/MenuFocus.hpp"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "game/core/GameContext.hpp"
#include "game/core/Program.hpp"
#include "game/screens/MapIcon.hpp"
#include "game/screens/PlayMenu.hpp"
#include "game/ui/CButton.hpp"
#include "game/ui/CMenu.hpp"
#include "game/ui/FocusFrame.hpp"
#include "game/web/CYSDKManager.hpp"
#include "platform/input/InputState.hpp"
#include "platform/nodes/Button.hpp"
#include "platform/nodes/LineEdit.hpp"
#include "platform/nodes/ScrollContainer.hpp"
#include "platform/nodes/Slider.hpp"
#include "platform/nodes/Viewport.hpp"

namespace game {
namespace {

using platform::Control;
using platform::Vector2;

// Slider steps from one end to the other in this many presses.
constexpr double SLIDER_PRESSES = 20.0;
// Room kept above and below a control scrolled into view.
constexpr double SCROLL_MARGIN = 24.0;

bool takes_focus(platform::Node* n) {
    if (auto* b = dynamic_cast<CButton*>(n)) return !b->disabled && b->btn && b->btn->visible;
    if (auto* icon = dynamic_cast<MapIcon*>(n)) return icon->menu != nullptr;
    if (auto* edit = dynamic_cast<platform::LineEdit*>(n)) return edit->editable;
    return dynamic_cast<platform::Slider*>(n) != nullptr;
}

void collect(platform::Node* n, std::vector<Control*>& out) {
    if (n->is_queued_for_deletion() || dynamic_cast<platform::Viewport*>(n)) return;
    if (auto* ci = dynamic_cast<platform::CanvasItem*>(n); ci && !ci->visible) return;
    if (takes_focus(n)) {
        out.push_back(static_cast<Control*>(n));
        return;  // a button's own parts are not targets of their own
    }
    for (const auto& c : n->children()) collect(c.get(), out);
}

Vector2 centre(const Control* c) { return c->get_global_transform().xform(c->size * 0.5); }

Vector2 direction(MenuFocus::Move m) {
    switch (m) {
        case MenuFocus::Move::Up: return {0, -1};
        case MenuFocus::Move::Down: return {0, 1};
        case MenuFocus::Move::Left: return {-1, 0};
        case MenuFocus::Move::Right: return {1, 0};
        default: return {0, 0};
    }
}

// Left and right on a slider or a number field are less and more; true when taken so.
bool adjust(Control* c, int sign) {
    if (auto* slider = dynamic_cast<platform::Slider*>(c)) {
        const double step = std::max(slider->step(), (slider->max_value() - slider->min_value()) / SLIDER_PRESSES);
        slider->set_value(slider->value() + sign * step);
        return true;
    }
    if (auto* edit = dynamic_cast<platform::LineEdit*>(c)) {
        long long n = 0;
        try {
            n = std::stoll(edit->text());
        } catch (...) {
            n = 0;  // an empty or odd field counts from nothing
        }
        // As if the player had typed it: the field's owner hears every edit.
        edit->set_text(std::to_string(n + sign));
        edit->text_changed.emit(edit->text());
        return true;
    }
    return false;
}

void confirm(Control* c, bool from_keyboard) {
    if (auto* b = dynamic_cast<CButton*>(c)) {
        b->press();
    } else if (auto* icon = dynamic_cast<MapIcon*>(c)) {
        if (icon->menu && icon->map != icon->menu->selected_map) icon->clicked.emit();
    } else if (auto* edit = dynamic_cast<platform::LineEdit*>(c)) {
        // Typing needs keys: a pad steps the number with left and right instead.
        if (from_keyboard) edit->grab_focus();
    }
}

void scroll_into_view(Control* c) {
    for (platform::Node* n = c->parent(); n && !platform::starts_canvas(n); n = n->parent()) {
        auto* sc = dynamic_cast<platform::ScrollContainer*>(n);
        if (!sc) continue;
        const platform::Transform2D to_area = sc->get_global_transform().affine_inverse() * c->get_global_transform();
        const double top = to_area.xform({0, 0}).y, bottom = to_area.xform({0, c->size.y}).y;
        if (top < 0)
            sc->set_scroll_vertical(sc->scroll_vertical() + top - SCROLL_MARGIN);
        else if (bottom > sc->size.y)
            sc->set_scroll_vertical(sc->scroll_vertical() + bottom - sc->size.y + SCROLL_MARGIN);
        sc->settle();
        return;
    }
}

template <class T>
bool contains(const std::vector<T*>& list, const T* x) {
    return std::find(list.begin(), list.end(), x) != list.end();
}

}  // namespace

MenuFocus::MenuFocus() { Game().update.connect(this, &MenuFocus::on_update); }

bool MenuFocus::shown() const { return frame_.get() != nullptr; }

std::vector<Control*> MenuFocus::targets(platform::Node* scope) {
    std::vector<Control*> out;
    if (scope) collect(scope, out);
    return out;
}

Control* MenuFocus::neighbour(const std::vector<Control*>& list, const Control* from, Move move) {
    if (list.empty()) return nullptr;
    auto at = std::find(list.begin(), list.end(), from);
    if (move == Move::Next || move == Move::Previous) {
        if (at == list.end()) return list.front();
        const auto n = static_cast<std::ptrdiff_t>(list.size());
        const std::ptrdiff_t i = at - list.begin() + (move == Move::Next ? 1 : -1);
        return list[static_cast<std::size_t>((i % n + n) % n)];
    }
    if (!from) return nullptr;
    const Vector2 dir = direction(move), here = centre(from);
    Control* best = nullptr;
    double best_score = 0.0;
    for (Control* c : list) {
        if (c == from) continue;
        const Vector2 d = centre(c) - here;
        const double along = d.x * dir.x + d.y * dir.y;
        if (along < 1.0) continue;
        // Straight ahead beats a little nearer but off to the side.
        const double score = along + 2.0 * std::abs(d.x * dir.y - d.y * dir.x);
        if (!best || score < best_score) {
            best = c;
            best_score = score;
        }
    }
    return best;
}

platform::Node* MenuFocus::scope() const {
    const auto& open = Game().c_menus_opened;
    for (auto it = open.rbegin(); it != open.rend(); ++it)
        if (!(*it)->ready_to_close) return (*it)->menu;
    platform::Node* screen = Game().current_scene();
    static const platform::GroupId own_keys = platform::group_id(OWN_KEYS_TAG);  // asked every frame
    return screen && !screen->is_in_group(own_keys) ? screen : nullptr;
}

std::vector<MenuFocus::Command> MenuFocus::commands() const {
    using platform::key_code_from_name;
    using platform::pad_button_from_name;
    static const std::vector<std::pair<int, Move>> keys = {
        {key_code_from_name("up"), Move::Up},       {key_code_from_name("down"), Move::Down},
        {key_code_from_name("left"), Move::Left},   {key_code_from_name("right"), Move::Right},
        {key_code_from_name("tab"), Move::Next},    {key_code_from_name("enter"), Move::Confirm},
        {key_code_from_name("kp_enter"), Move::Confirm},
    };
    static const std::vector<std::pair<int, Move>> pad = {
        {pad_button_from_name("dpup"), Move::Up},       {pad_button_from_name("dpdown"), Move::Down},
        {pad_button_from_name("dpleft"), Move::Left},   {pad_button_from_name("dpright"), Move::Right},
        {pad_button_from_name("x"), Move::Next},        {pad_button_from_name("y"), Move::Previous},
        {pad_button_from_name("a"), Move::Confirm},
    };
    static const int shift = key_code_from_name("shift"), rshift = key_code_from_name("rshift");
    const auto& in = program().input();
    const bool back = in.is_key_held(shift) || in.is_key_held(rshift);
    std::vector<Command> out;
    for (int k : in.keys_pressed_this_frame())
        for (const auto& [code, move] : keys)
            if (code == k) out.push_back({move == Move::Next && back ? Move::Previous : move, k});
    for (int b : in.pads_pressed_this_frame())
        for (const auto& [code, move] : pad)
            if (code == b) out.push_back({move, 0, b});
    return out;
}

void MenuFocus::switch_scope(platform::Node* s) {
    if (platform::Node* old = scope_.get()) {
        std::erase_if(remembered_, [old](const auto& r) { return !r.first.get() || r.first.get() == old; });
        if (focused_.get()) remembered_.emplace_back(old, focused_.get());
    }
    scope_ = s;
    focused_ = platform::Weak<Control>();
    for (const auto& [where, what] : remembered_)
        if (where.get() == s && s) focused_ = what.get();
}

void MenuFocus::on_update(double) {
    auto& in = program().input();
    // The mouse in use: the frame goes, the focus stays where it was.
    if (in.mouse_position() != last_mouse_ || in.is_mouse_just_pressed(0) || in.is_mouse_just_pressed(1))
        active_ = false;
    last_mouse_ = in.mouse_position();

    platform::Node* s = scope();
    if (s != scope_.get()) switch_scope(s);
    if (Game().is_input_disabled()) {
        show_frame(active_ && focused_.get());
        return;
    }
    std::vector<Command> cmds = commands();
    if (Control* typing = Control::focus_owner()) {
        // Left, right and Enter belong to the text field; up, down and Tab leave it.
        std::erase_if(cmds, [](const Command& c) {
            return c.key && (c.move == Move::Left || c.move == Move::Right || c.move == Move::Confirm);
        });
        if (std::any_of(cmds.begin(), cmds.end(), [](const Command& c) { return c.key != 0; })) typing->release_focus();
    }
    const bool was_active = active_;
    // Any pad button counts: a menu the pad opens (A at the desk) shows its focus at once.
    if (!in.pads_pressed_this_frame().empty()) active_ = true;
    if (!s) {
        show_frame(false);
        return;
    }
    // With the mouse alone there is nothing to look at.
    if (cmds.empty() && !active_ && !lit_) {
        show_frame(false);
        return;
    }
    std::vector<Control*> list = targets(s);
    Control* f = focused_.get();
    if (f && !contains(list, f)) f = nullptr;
    if (!f && was_active && !list.empty()) f = list.front();
    focused_ = f;
    bool visible = was_active && f;
    for (const Command& c : cmds) {
        active_ = true;
        if (!visible) {
            // The first press only shows where the focus is.
            if (!focused_.get() && !list.empty()) focused_ = list.front();
            visible = focused_.get() != nullptr;
            continue;
        }
        if (!apply(c, list)) {
            list = targets(scope_.get());
            break;
        }
    }
    light_buttons(list);
    show_frame(active_ && focused_.get());
}

// The focused button is lit as the pointer lights one; a pointer left resting over
// another would otherwise light a second.
void MenuFocus::light_buttons(const std::vector<Control*>& list) {
    const bool lit = active_ && focused_.get();
    if (!lit && !lit_) return;
    // Unlit, a button shows the pointer's hover again, where there is one to show.
    const bool hover_lights = !Game().ANDROID && !Game().ysdk_manager->is_html5_ready();
    for (Control* c : list)
        if (auto* b = dynamic_cast<CButton*>(c))
            b->pointed = lit ? c == focused_.get() : hover_lights && b->btn && b->btn->is_hovered();
    lit_ = lit;
}

bool MenuFocus::apply(const Command& c, std::vector<Control*>& list) {
    Control* f = focused_.get();
    if (!f) return false;
    auto& in = program().input();
    if (c.move == Move::Confirm) {
        if (c.key) in.swallow_key(c.key);
        if (c.button >= 0) in.swallow_pad(c.button);
        confirm(f, c.key != 0);
        // A press may open, close or rebuild the menu: the next frame looks again.
        return false;
    }
    if ((c.move == Move::Left || c.move == Move::Right) && adjust(f, c.move == Move::Left ? -1 : 1)) return true;
    if (Control* next = neighbour(list, f, c.move)) {
        focused_ = next;
        scroll_into_view(next);
    }
    return true;
}

void MenuFocus::show_frame(bool on) {
    Control* f = on ? focused_.get() : nullptr;
    FocusFrame* frame = frame_.get();
    if (frame && frame->parent() == f && !frame->is_queued_for_deletion()) return;
    if (frame) frame->queue_free();
    frame_ = platform::Weak<FocusFrame>();
    if (f) frame_ = f->add(std::make_unique<FocusFrame>());
}

}  // namespace game
