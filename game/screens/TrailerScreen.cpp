/*
 * Polls the keys each frame and reveals the caption picked. show_caption empties the label and
 * holds it for a second with running off; then _process raises the visible ratio step by step
 * until the whole text is shown.
 */
#include "game/screens/TrailerScreen.hpp"

#include "game/core/GameContext.hpp"
#include "game/core/Program.hpp"
#include "game/input/CInput.hpp"
#include "platform/core/Ease.hpp"
#include "platform/nodes/AnimationPlayer.hpp"
#include "platform/nodes/Label.hpp"

namespace game {
namespace {
// Shown as they stand in every language.
const char* const CAPTIONS[] = {"How long can you survive?", "How attentive are you?", "Find anomalies",
                                "Send reports"};
// Matched to CAPTIONS by index, so key "3" shows the third caption. The loop in _process counts to
// four, and a new caption needs all three places changed.
const char* const KEYS[] = {"1", "2", "3", "4"};
}  // namespace

void TrailerScreen::_enter_tree() { label_ = find_descendant<platform::Label>(); }

void TrailerScreen::_process(double delta) {
    auto& input = *Game().main_input;
    for (int i = 0; i < 4; ++i)
        if (input.key_pressed_once(KEYS[i])) show_caption(CAPTIONS[i]);
    if (input.key_pressed_once("enter"))
        if (auto* anim = find_descendant<platform::AnimationPlayer>()) anim->play("New Anim");
    if (running && label_)
        label_->set_visible_ratio(platform::move_toward(label_->visible_ratio(), 1.0, GameContext::get_deltaspeed(delta, 0.25)));
}

platform::Task TrailerScreen::show_caption(const char* caption) {
    running = false;
    if (label_) {
        label_->set_visible_ratio(0.0);
        label_->text = caption;
    }
    co_await platform::wait(this, 1.0);
    running = true;
}

}  // namespace game
