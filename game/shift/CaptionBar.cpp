/*
 * Gathers the captions of the sounds audible on the selected camera each frame and joins them into
 * one line. The bar's place and alpha are set every frame, but the label and backing are refitted
 * only when the line differs from the last one. The first fit stores the layout's backing, and
 * later fits are measured from that stored band.
 */
#include "game/shift/CaptionBar.hpp"

#include <algorithm>
#include <vector>

#include "game/anomaly/CAnomalySystem.hpp"
#include "game/audio/CSound.hpp"
#include "game/content/LocationLoader.hpp"
#include "game/core/GameContext.hpp"
#include "game/core/PlayerOptions.hpp"
#include "game/core/Program.hpp"
#include "game/core/TextStore.hpp"
#include "game/shift/TheGame.hpp"
#include "game/ui/CLabel.hpp"
#include "platform/audio/Decibels.hpp"
#include "platform/scene/Control.hpp"
#include "platform/scene/SceneTree.hpp"

namespace game {

std::string CaptionBar::heard_now() const {
    TheGame* screen = Game().anomaly_system->game();
    if (!screen || !tree()) return "";
    const std::string& map = Game().location_loader->current_location;
    std::vector<std::string> captions;
    for (platform::Node* n : tree()->get_nodes_in_group("_sound")) {
        auto* snd = dynamic_cast<CSound*>(n);
        if (!snd || snd->camera_id != screen->selected_camera || !snd->is_playing() ||
            snd->volume_db() <= platform::kSilenceDb || snd->sound_key.empty())
            continue;
        const std::string text = TextParser().get_text(CSound::caption_key(map, snd->sound_key));
        // Compares the texts, not the sound keys, so two different sounds with the same caption
        // give one entry. A sound without a text of its own adds nothing.
        if (text != TextStore::NO_TEXT && std::find(captions.begin(), captions.end(), text) == captions.end())
            captions.push_back(text);
    }
    std::string out;
    for (const auto& c : captions) out += (out.empty() ? "" : SEPARATOR) + c;
    return out;
}

void CaptionBar::show_text(const std::string& text) {
    auto* label = get_node_as<CLabel>("text");
    if (label) label->set_text(text);
    auto* backing = get_node_as<platform::Control>("backing");
    if (!backing) return;
    // Has to be stored before the backing is resized below: measured from an already narrowed
    // backing, the bar could shrink but not widen again.
    if (!band_) band_ = platform::Rect2(backing->position, backing->size);
    const double wanted = label ? label->get_minimum_size().x + 2 * PADDING : band_->size.x;
    backing->size.x = std::min(band_->size.x, wanted);
    // With a band 1000 wide at x 100 and a text 352 wide, the backing becomes 400 wide and starts
    // at 100 + 600 / 2 = 400.
    backing->position.x = band_->position.x + (band_->size.x - backing->size.x) / 2;
}

void CaptionBar::_process(double) {
    const TheGame* screen = Game().anomaly_system->game();
    position = screen && Game().location_loader->captions_on_top(screen->selected_camera) ? top_offset
                                                                                          : platform::Vector2();
    const std::string heard = PlayerOptions::get_bool(PlayerOptions::CAPTIONS) ? heard_now() : "";
    modulate.a = heard.empty() ? 0.0 : 1.0;
    if (heard == shown_) return;
    shown_ = heard;
    show_text(shown_);
}

}  // namespace game
