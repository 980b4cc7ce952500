/*
 * Covers the screen with a black sheet, a sign of two phones and an arrow, and a line of text,
 * while the window is upright and small. The constructor lays out the text once from the screen
 * size. From the moment the control enters the tree, follow_window decides whether it is visible,
 * at once and after each resize.
 */
#include "game/ui/TurnPhoneScreen.hpp"

#include <algorithm>
#include <memory>

#include "game/core/GameContext.hpp"
#include "game/core/Program.hpp"
#include "game/ui/CLabel.hpp"
#include "platform/render/Renderer.hpp"

namespace game {
namespace {

const platform::Color UPRIGHT_PHONE{0.45, 0.45, 0.45, 1};
const platform::Color TURNED_PHONE{0.85, 0.95, 0.85, 1};
constexpr double LINE = 16;  // the sign's strokes: thick enough to stay a line on a small phone

// A phone's outline with the dot of its button at its bottom (upright) or right (turned).
void draw_phone(platform::Renderer& r, const platform::Transform2D& xf, platform::Rect2 box, bool upright,
                const platform::Color& color) {
    const double x = box.position.x, y = box.position.y, w = box.size.x, h = box.size.y;
    for (const platform::Rect2& side : {platform::Rect2({x, y}, {w, LINE}), platform::Rect2({x, y + h - LINE}, {w, LINE}),
                                        platform::Rect2({x, y}, {LINE, h}), platform::Rect2({x + w - LINE, y}, {LINE, h})})
        r.draw_rect(xf, side, color);
    // The button keeps one stroke's gap to the edge. Upright with h = 340, it spans y + 292 to y +
    // 308, and the bottom edge starts at y + 324.
    const platform::Rect2 button = upright ? platform::Rect2({x + w / 2 - LINE, y + h - 3 * LINE}, {2 * LINE, LINE})
                                           : platform::Rect2({x + w - 3 * LINE, y + h / 2 - LINE}, {LINE, 2 * LINE});
    r.draw_rect(xf, button, color);
}

// An arrow pointing right, its head a triangle of narrowing strips.
void draw_arrow(platform::Renderer& r, const platform::Transform2D& xf, platform::Vector2 from, double length,
                const platform::Color& color) {
    constexpr double HEAD = 70;
    // from is the middle of the tail's end. With length 260 the shaft takes 190 and the head
    // starts there.
    r.draw_rect(xf, platform::Rect2({from.x, from.y - LINE / 2}, {length - HEAD, LINE}), color);
    // The half height falls with each strip, from 70 at the base to 2 at the last step, 68.
    for (double step = 0; step < HEAD; step += 4) {
        const double half = HEAD * (1 - step / HEAD);
        r.draw_rect(xf, platform::Rect2({from.x + length - HEAD + step, from.y - half}, {4, 2 * half}), color);
    }
}

}  // namespace

TurnPhoneScreen::TurnPhoneScreen(platform::Vector2 screen_size) : platform::Control("turn_phone_screen") {
    size = screen_size;
    visible = false;
    auto text = std::make_unique<CLabel>("turn_phone_text");
    text->key = "turn_phone";
    text->keytext_on_start = true;
    text->default_font_on_start = true;
    text->font_size = 96;
    text->autowrap = true;
    text->center();
    // The text keeps 6% of the width free on both sides and fills the height from 62% to 92%,
    // below the sign, whose centre is at 33%.
    text->position = {screen_size.x * 0.06, screen_size.y * 0.62};
    text->size = {screen_size.x * 0.88, screen_size.y * 0.3};
    add_child(std::move(text));
}

bool TurnPhoneScreen::wanted_for(platform::Vector2 window_size) {
    // 400 x 800 is wanted; 800 x 400 and a square window are not upright, and 768 x 1024 has too
    // long a short side.
    return window_size.y > window_size.x && std::min(window_size.x, window_size.y) <= PHONE_SIDE_MAX;
}

void TurnPhoneScreen::_enter_tree() {
    Game().window_resized.connect(this, &TurnPhoneScreen::follow_window);
    // The signal tells of later changes only, so the present size is read here.
    follow_window();
}

void TurnPhoneScreen::follow_window() { visible = wanted_for(Game().window_size); }

void TurnPhoneScreen::_draw(platform::Renderer& renderer, const platform::Transform2D& xf, const platform::Color& tint) {
    renderer.draw_rect(xf, platform::Rect2({0, 0}, size), platform::Color(0, 0, 0, 1) * tint);
    const double mid = size.y * 0.33;
    // Measured from the middle, the upright phone spans -460 to -270, the arrow -200 to 60 and the
    // turned phone 120 to 460, so the sign is centred. The turned box has the upright one's sides
    // swapped, and all three share the centre line mid.
    draw_phone(renderer, xf, platform::Rect2({size.x * 0.5 - 460, mid - 170}, {190, 340}), true, UPRIGHT_PHONE * tint);
    draw_arrow(renderer, xf, {size.x * 0.5 - 200, mid}, 260, TURNED_PHONE * tint);
    draw_phone(renderer, xf, platform::Rect2({size.x * 0.5 + 120, mid - 95}, {340, 190}), false, TURNED_PHONE * tint);
}

}  // namespace game
