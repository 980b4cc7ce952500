/*
 * Builds a button from child nodes: two colour rectangles, a transparent platform Button that
 * takes the mouse, and a CLabel. A mouse click reaches press() through btn; press() emits clicked
 * and sets a dark tint and a green glow, which _process() then eases away. The children exist from
 * the constructor on, while fonts, text and the starting background are read from the public
 * fields in _enter_tree(), so those are set before the button enters the tree.
 */
#include "game/ui/CButton.hpp"

#include <algorithm>

#include "game/audio/CSoundPlayer.hpp"
#include "game/content/EngineResourceLoader.hpp"
#include "game/core/GameContext.hpp"
#include "game/core/Program.hpp"
#include "game/core/TextStore.hpp"
#include "game/ui/CLabel.hpp"
#include "game/ui/EaseSteps.hpp"
#include "game/web/CYSDKManager.hpp"
#include "platform/core/Ease.hpp"
#include "platform/nodes/Button.hpp"
#include "platform/nodes/ColorRect.hpp"

namespace game {
namespace {
constexpr double MARK_HEIGHT = 6.0;
}  // namespace

CButton::CButton() : platform::Control("CButton") {
    Game().input_change.connect(this, &CButton::on_input_change);
    // The button itself and its decorations ignore the mouse, leaving btn as the one child that
    // takes it.
    mouse_filter = MouseFilter::Ignore;
    add_to_group("_button");

    auto grn = std::make_unique<platform::ColorRect>("color_rect_grn");
    grn->color = platform::Color(0, 1, 0, 1);
    grn->modulate.a = 0.0;
    grn->mouse_filter = MouseFilter::Ignore;
    auto back = std::make_unique<platform::ColorRect>("color_rect_btn");
    back->modulate.a = 0.0;
    back->mouse_filter = MouseFilter::Ignore;
    auto area = std::make_unique<platform::Button>("btn");
    // Transparent rather than hidden, since on_input_change() uses visible to switch the click
    // area off.
    area->modulate.a = 0.0;
    area->pressed.connect(lifetime(), [this] { press(); });
    auto caption = std::make_unique<CLabel>("label");
    caption->center();
    caption->mouse_filter = MouseFilter::Ignore;

    color_rect_grn = add(std::move(grn));
    color_rect_btn = add(std::move(back));
    btn = add(std::move(area));
    label = add(std::move(caption));

    // No hover highlight where there is no pointer to hover with.
    if (!Game().ANDROID && !Game().ysdk_manager->is_html5_ready()) {
        btn->mouse_entered.connect(lifetime(), [this] { pointed = true; });
        btn->mouse_exited.connect(lifetime(), [this] { pointed = false; });
    }
}

std::string CButton::text_when_shown() const {
    // _enter_tree() writes this result into the label, so a caption given earlier through
    // set_text() survives only with the key disabled and start_text empty.
    if (!disable_textkey) return TextParser().get_text(text_key);
    return start_text.empty() ? get_text() : start_text;
}

void CButton::_enter_tree() {
    label->set_font(font_name);
    label->set_font_size(font_size);
    label->set_text(text_when_shown());
    if (color_rect_at_start) {
        color_rect_btn->modulate.a = 0.5;
        color_rect_btn->color = platform::Color(0.078125, 0.074158, 0.074158, 1);
    }
}

void CButton::_process(double delta) {
    // Laid out again every frame, so a changed size reaches the children without any call.
    for (platform::Control* c : {static_cast<platform::Control*>(btn), static_cast<platform::Control*>(label),
                                 static_cast<platform::Control*>(color_rect_grn),
                                 static_cast<platform::Control*>(color_rect_btn)}) {
        c->position = {0, 0};
        c->size = size;
    }
    if (mark) {
        // For a 200 by 50 button the bar starts at x 40, y 40 and is 120 wide, leaving 4 below it.
        mark->position = {size.x * 0.2, size.y - MARK_HEIGHT - 4.0};
        mark->size = {size.x * 0.6, MARK_HEIGHT};
    }
    double& a = color_rect_grn->modulate.a;
    ease_in_steps(delta, [&](double step) {
        if (pointed)
            a = a + (0.3 - a) * GameContext::get_deltaspeed(step, 1.0);
        else
            a = a + (0.0 - a) * GameContext::get_deltaspeed(step, 1.25);
    });
    // Moves the tint to white by a fixed amount and stops exactly there. This also undoes any
    // other tint put on the button, alpha included.
    const double step = GameContext::get_deltaspeed(delta, 0.15);
    modulate.r = platform::move_toward(modulate.r, 1.0, step);
    modulate.g = platform::move_toward(modulate.g, 1.0, step);
    modulate.b = platform::move_toward(modulate.b, 1.0, step);
    modulate.a = platform::move_toward(modulate.a, 1.0, step);
}

void CButton::press() {
    // Checked here as well as through the mouse filter, because code can call press() directly.
    if (disabled) return;
    // The lines below still use this object, so a handler must not delete the button outright.
    clicked.emit();
    modulate = platform::Color(0.7, 0.7, 0.7, 1.0);
    // The same level the hover eases toward: a pointed button stays lit, any other flashes and
    // fades.
    color_rect_grn->modulate.a = 0.3;
    Game().soundplayer().play("btn_click");
}

void CButton::disable() {
    disabled = true;
    btn->mouse_filter = MouseFilter::Ignore;
    // Cleared by hand so that the highlight fades without waiting for mouse_exited.
    pointed = false;
}

void CButton::enable() {
    disabled = false;
    btn->mouse_filter = MouseFilter::Stop;
}

void CButton::set_text(const std::string& t) { label->set_text(t); }

void CButton::set_marked(bool on) {
    // The bar is made once and then only shown or hidden.
    if (!mark) {
        auto bar = std::make_unique<platform::ColorRect>("mark");
        bar->color = platform::Color(0.55, 1.0, 0.6, 1.0);
        bar->mouse_filter = MouseFilter::Ignore;
        mark = add(std::move(bar));
    }
    mark->visible = on;
}

std::string CButton::get_text() const { return label->get_text(); }

void CButton::on_input_change(bool state) {
    // A true state closes the gate. It is separate from disabled, so opening the gate does not
    // enable a disabled button.
    btn->visible = !state;
    pointed = false;
}

}  // namespace game
