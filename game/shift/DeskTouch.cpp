/*
 * Turns the finger gestures of one tick into desk actions, in the order they were recognised. The
 * recogniser keeps its state between ticks, so step must also be called while the desk is not
 * listening, or old fingers would not be forgotten.
 */
#include "game/shift/DeskTouch.hpp"

#include "game/core/Program.hpp"
#include "platform/core/Trace.hpp"
#include "platform/input/InputState.hpp"
#include "platform/nodes/Button.hpp"
#include "platform/scene/GuiInput.hpp"
#include "platform/scene/SceneTree.hpp"

namespace game {
namespace {

bool on_a_button(platform::Vector2 at) {
    for (platform::Control* c : platform::GuiInput::controls_at(program().tree().root(), at))
        if (platform::node_cast<platform::Button>(c)) return true;
    return false;
}

}  // namespace

std::vector<DeskTouch::Act> DeskTouch::step(const platform::InputState& input, double delta, bool listening) {
    std::vector<Act> acts;
    if (!listening) {
        gestures_.reset();
        return acts;
    }
    using Kind = platform::TouchGestures::Kind;
    for (const auto& g : gestures_.step(input.finger_events_this_frame(), delta)) {
        // The gesture's start decides: a swipe begun on a button is dropped even if it ends
        // elsewhere, and one begun on the picture counts even if it ends over a button.
        if (g.kind == Kind::Tap || on_a_button(g.start)) continue;
        const char* name = g.kind == Kind::SwipeLeft ? "swipe_left" : g.kind == Kind::SwipeRight ? "swipe_right" : "long_press";
        platform::trace::event_word("touch_gesture", name);
        acts.push_back(g.kind == Kind::SwipeLeft    ? Act::NextCamera
                       : g.kind == Kind::SwipeRight ? Act::PreviousCamera
                                                    : Act::ReportMenu);
    }
    return acts;
}

}  // namespace game
