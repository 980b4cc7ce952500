#include "game/shift/ShiftPause.hpp"

#include "game/shift/TheGame.hpp"
#include "platform/core/Trace.hpp"
#include "platform/nodes/AudioStreamPlayer.hpp"
#include "platform/scene/SceneTree.hpp"

namespace game {

ShiftPause::ShiftPause(TheGame& screen, platform::Node* popups) : screen_(screen) {
    if (popups) popups->set_pause_mode(platform::PauseMode::Run);
}

void ShiftPause::hold(const std::string& why) {
    if (holds_++ > 0) return;
    platform::trace::event("shift_paused", {{"by", why}});
    screen_.set_pause_mode(platform::PauseMode::Stop);
    pause_sounds(true);
}

void ShiftPause::release() {
    if (holds_ == 0 || --holds_ > 0) return;
    platform::trace::event("shift_resumed");
    screen_.set_pause_mode(platform::PauseMode::Inherit);
    pause_sounds(false);
}

// The sounds of the shift (the cameras' and the warning hum) wait with it; the interface's go on.
void ShiftPause::pause_sounds(bool paused) {
    // Its own tree: the program's may be going (the popups leave as the game ends).
    platform::SceneTree* tree = screen_.tree();
    if (!tree) return;
    for (platform::Node* n : tree->get_nodes_in_group(SHIFT_SOUND))
        if (auto* player = dynamic_cast<platform::AudioStreamPlayer*>(n); player && screen_.is_ancestor_of(player))
            player->set_stream_paused(paused);
}

}  // namespace game
