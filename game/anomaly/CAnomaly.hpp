#pragma once
// CAnomaly: one anomaly of a map, a sprite on one camera. Its first state is
// its normal look; on the anomaly tick it may switch, by chance and only while
// its camera is not watched, to another state — another picture, none, or a
// sound — until a report of a matching category from its camera fixes it.

#include <string>
#include <vector>

#include "platform/core/ConfigFile.hpp"
#include "platform/core/Rng.hpp"
#include "platform/core/Signal.hpp"
#include "platform/nodes/Sprite.hpp"
#include "platform/scene/Task.hpp"

namespace game {

class CSound;

class CAnomaly : public platform::Sprite {
public:
    CAnomaly();
    const char* class_name() const override { return "CAnomaly"; }

    // ---- set up by the object factory, in this order
    /// Joins "_anomaly", connects to the anomaly tick and the game screen's camera switch.
    void _anomaly_init();
    void add_state(const std::string& state, platform::Array categories = {}, platform::Array textures = {});
    void set_actions(platform::Dictionary actions);
    /// Stores an animation: params are [state, frames, timings, ...]; fewer than three are ignored.
    void add_animation(const std::string& anim, const platform::Array& params);

    // ---- for the anomaly system, the game screen and map scripts
    bool anomaly_ready_to_work() const;
    void try_to_active();
    bool try_to_fix();
    void set_state(const std::string& state);
    /// Shows the map's texture of key (none for a non-string) while active; else nothing.
    void change_texture(const platform::Variant& path);
    /// Runs the object actions of that type. Before set_actions (from the object's own
    /// on_init) there are none yet: the call does nothing and the first such call is logged.
    void do_action(const std::string& action_name);
    void reset_cooldown();
    void play_anim(const std::string& anim);
    int state_count() const { return static_cast<int>(_states.size()); }

    platform::ConfigFile cfg;
    platform::Weak<CSound> SND_ANOMALY_NODE;
    int cooldown = 0;
    int camera_id = -1;
    int _camera = 0;
    int chance_to_show = 1000;
    bool activated = false;
    platform::Array textures;
    std::vector<std::string> categories;
    platform::Dictionary _actions;
    platform::Dictionary _animations;
    platform::Dictionary _states;
    std::string _start_state;
    std::string current_state;
    std::string current_texture;
    bool _anomaly_spotted = false;

    platform::Signal<> activated_signal;
    platform::Signal<std::string> spotted_once;
    platform::Signal<std::string> animation_finished;

protected:
    void _enter_tree() override;

private:
    // The object's own dice, thrown anew each tick from the shift's seed and its name:
    // what the others did, or whether it rolled last tick, does not move its chances.
    platform::Rng dice_;

    void on_anomaly_tick();
    void on_camera_switched(int cam);
    void show_texture_key(const std::string& key);
    void free_sound();
    platform::Task run_animation(std::string anim, platform::Array frames, platform::Array timings);

    bool actions_given_ = false;
    bool told_do_action_before_actions_ = false;
};

}  // namespace game
