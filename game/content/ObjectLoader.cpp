/*
 * Turns a parsed object file into a scene node: an ambient sound, an anomaly or a static sprite.
 * The settings that belong to the whole camera go to the location loader first, then the type
 * picks the branch that builds the node. Anomalies and sprites share a last step that places and
 * tints them, which sounds skip. Bad values are logged and replaced by a default or passed over,
 * so a node comes back in each branch.
 */
#include "game/content/ObjectLoader.hpp"

#include "game/anomaly/CAnomaly.hpp"
#include "game/anomaly/CAnomalySystem.hpp"
#include "game/audio/CSound.hpp"
#include "game/content/LocationLoader.hpp"
#include "game/core/GameContext.hpp"
#include "game/core/Program.hpp"
#include "platform/core/Log.hpp"
#include "platform/nodes/Sprite.hpp"

namespace game {

LocationLoader& ObjectLoader::location_loader() const { return *Game().location_loader; }

int ObjectLoader::camera_of(const platform::ConfigFile& cfg) {
    const auto camera = cfg.get_value("init", "camera", 0).to_int(0);
    // The range is tested before the cast, so an oversized number cannot be cut down into a valid
    // index: 99 stays 99, while 100 and -1 both become 0.
    return camera < 0 || camera > MAX_CAMERA ? 0 : static_cast<int>(camera);
}

std::string ObjectLoader::camera_name_of(const platform::ConfigFile& cfg) {
    return cfg.get_value("init", "camera_name", "").to_string();
}

std::string ObjectLoader::caption_place_of(const platform::ConfigFile& cfg) {
    return cfg.get_value("init", "caption_place", "").to_string();
}

// Besides building the node, this changes the location loader: the camera's name and caption place
// are set from any object file that gives them, whatever its type. A file that leaves them out
// makes no call, so it does not clear what another file set.
LoadedObject ObjectLoader::load_object(const platform::ConfigFile& cfg, const std::string& path) {
    const std::string type = cfg.get_value("init", "type", "static").to_string("static");
    const int camera = camera_of(cfg);
    const std::string camera_name = camera_name_of(cfg);
    const platform::Vector2 position = cfg.get_value("init", "position", platform::Vector2()).to_vector2();
    if (!camera_name.empty()) location_loader().set_camera_name(camera, camera_name);
    if (const std::string place = caption_place_of(cfg); place == CAPTION_TOP || place == CAPTION_BOTTOM)
        location_loader().set_captions_on_top(camera, place == CAPTION_TOP);
    else if (!place.empty())
        platform::log::warning(path + ": \"caption_place\" \"" + platform::log::excerpt(place) +
                               "\" is neither \"top\" nor \"bottom\"; the game ignores it");

    LoadedObject out;
    out._camera = camera;
    // Borrowed pointer to the node when it is a sprite; out.node keeps the ownership. Moving the
    // unique_ptr leaves the object where it is, so the pointer stays good until the end. It
    // remains null for a sound.
    platform::Sprite* drawn = nullptr;
    if (type == "ambient") {
        auto snd = std::make_unique<CSound>();
        snd->set_bus("Ambient");
        const std::string sound = cfg.get_value("init", "sound", "").to_string();
        // Without a sound key the node is still made, but nothing is loaded or played.
        if (!sound.empty()) {
            snd->load_sound(sound);
            snd->set_loop(true);
            snd->volume = cfg.get_value("init", "volume", 0.0).to_real(0.0);
            snd->play();
        }
        out.node = std::move(snd);
    } else if (type == "anomaly") {
        auto anomaly = std::make_unique<CAnomaly>();
        // Named now, not only when placed, so warnings of its object actions name its file.
        anomaly->set_name(path);
        // The file's data goes in before _anomaly_init, which is given no arguments and so has
        // only the object itself to work from.
        anomaly->cfg = cfg;
        anomaly->_anomaly_init();
        anomaly->centered = false;
        const platform::Variant actions = cfg.get_value("settings", "actions", platform::Dictionary());
        const platform::Variant states = cfg.get_value("settings", "states", platform::Dictionary());
        if (states.is_dictionary()) {
            for (const auto& [state, value] : states.as_dictionary()) {
                // The size is tested before elements 0 and 1 are touched. [["a"], ["b"]] counts as
                // a pair and passes both lists on; ["a"] and [[], "b"] do not.
                const bool pair = value.is_array() && value.as_array().size() >= 2 &&
                                  value.as_array()[0].is_array() && value.as_array()[1].is_array();
                if (pair)
                    anomaly->add_state(state, value.as_array()[0].as_array(), value.as_array()[1].as_array());
                else
                    anomaly->add_state(state);
                // An empty array is the accepted way to write a state without lists, so it stays
                // silent. Any other malformed value is warned about, yet its state has already
                // been added by name.
                if (!pair && !(value.is_array() && value.as_array().empty()))
                    platform::log::warning(path + ": state \"" + platform::log::excerpt(state) +
                                           "\" is neither [] nor [[categories], [keys]]; it shows nothing");
            }
        }
        // Only logged: the anomaly is still finished and returned.
        if (anomaly->state_count() == 0) platform::log::error(path + ": an anomaly needs at least one state");
        platform::Dictionary actions_dict = actions.is_dictionary() ? actions.as_dictionary() : platform::Dictionary();
        // The on_init actions run once the states exist but before the chance, camera, position
        // and tint are assigned below, so those later assignments win over anything the actions
        // put there.
        Game().anomaly_system->do_action_in_actions_dictionary(*anomaly, actions_dict, "on_init");
        anomaly->set_actions(actions_dict);
        anomaly->chance_to_show = static_cast<int>(
            cfg.get_value("settings", "chance_to_show", CAnomalySystem::CHANCE_TO_SHOW).to_int());
        anomaly->_camera = camera;
        drawn = anomaly.get();
        out.node = std::move(anomaly);
    } else {
        // A missing type was already read as "static" above, so only a type that is written but
        // unknown gets this error.
        if (type != "static")
            platform::log::error(path + ": unknown object type \"" + platform::log::excerpt(type) +
                                 "\"; made a static sprite");
        auto sprite = std::make_unique<platform::Sprite>();
        sprite->centered = false;
        const std::string texture = cfg.get_value("init", "texture", "").to_string();
        // The texture is looked up now, not on first drawing, so the map's textures have to be
        // loaded before its objects.
        if (!texture.empty()) sprite->texture = location_loader().get_texture(texture);
        drawn = sprite.get();
        out.node = std::move(sprite);
    }
    if (drawn) {
        drawn->position = position;
        // One number sets red, green and blue alike and leaves the alpha at 1: 0.5 gives (0.5,
        // 0.5, 0.5, 1), a darker picture that is no more transparent.
        const double c = cfg.get_value("init", "self_modulate", 1.0).to_real(1.0);
        drawn->self_modulate = platform::Color(c, c, c, 1);
    }
    return out;
}

}  // namespace game
