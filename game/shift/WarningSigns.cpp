/*
 * Watches the shift's LIFE_TIME each frame and passes the wanted state to show(), which acts on
 * changes alone. _ready() finds the screen and the hum once; without a TheGame parent _process()
 * does nothing, and without the sound the mark still blinks.
 */
#include "game/shift/WarningSigns.hpp"

#include <cmath>

#include "game/audio/CSoundPlayer.hpp"
#include "game/core/GameContext.hpp"
#include "game/core/PlayerOptions.hpp"
#include "game/core/Program.hpp"
#include "game/shift/ShiftPause.hpp"
#include "game/shift/TheGame.hpp"
#include "platform/core/Trace.hpp"
#include "platform/nodes/AudioStreamPlayer.hpp"
#include "platform/scene/CanvasItem.hpp"

namespace game {

void WarningSigns::_ready() {
    screen_ = dynamic_cast<TheGame*>(parent());
    auto& sounds = Game().soundplayer().sounds;
    auto it = sounds.find("warning_hum");
    if (it == sounds.end()) return;
    auto hum = std::make_unique<platform::AudioStreamPlayer>("hum");
    hum->set_stream(it->second);
    it->second->set_loop(true);
    hum->set_bus("Ambient");
    hum->set_volume_db(HUM_DB);
    hum->add_to_group(ShiftPause::SHIFT_SOUND);
    hum_ = add(std::move(hum));
}

void WarningSigns::_process(double delta) {
    if (!screen_) return;
    const bool low = screen_->LIFE_TIME < screen_->LIFE_TIME_MAX / 3.0;
    show(low && PlayerOptions::get_bool(PlayerOptions::WARNING_SIGNS));
    if (!showing_) return;
    // fmod keeps the phase below BLINK_PERIOD however long the frame: 0.9 plus a delta of 0.3
    // gives 0.2, in the bright half.
    blink_ = std::fmod(blink_ + delta, BLINK_PERIOD);
    if (auto* rec = screen_->get_node_as<platform::CanvasItem>("hud/CAnimator/rec"))
        rec->modulate.a = blink_ < BLINK_PERIOD / 2 ? 1.0 : 0.15;
}

void WarningSigns::show(bool on) {
    // Called every frame; without this return the phase would go back to 0 each time.
    if (on == showing_) return;
    showing_ = on;
    blink_ = 0.0;
    platform::trace::event_word("warning_signs", on ? "on" : "off");
    if (hum_) {
        if (on)
            hum_->play();
        else
            hum_->stop();
    }
    // Blinking can end in the dim half, and _process() leaves the mark alone while off.
    if (!on)
        if (auto* rec = screen_->get_node_as<platform::CanvasItem>("hud/CAnimator/rec")) rec->modulate.a = 1.0;
}

}  // namespace game
