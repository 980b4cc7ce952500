/*
 * Takes one object through a cycle of rest, activation, spotting and fixing. The system's anomaly
 * tick throws the dice and may call try_to_active, which enters a random state other than the
 * start one; the next camera switch marks it spotted and starts its animations, and try_to_fix
 * returns it to the start state. The activated flag gates texture changes, spotting and waiting
 * animations. States have to be added before the object enters the tree, because entering shows
 * the start state.
 */
#include "game/anomaly/CAnomaly.hpp"

#include <algorithm>

#include "game/anomaly/CAnomalySystem.hpp"
#include "game/audio/CSound.hpp"
#include "game/content/LocationLoader.hpp"
#include "game/core/GameContext.hpp"
#include "game/core/Program.hpp"
#include "game/shift/MapSettings.hpp"
#include "game/shift/TheGame.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Trace.hpp"

namespace game {
namespace {
std::vector<std::string> strings_of(const platform::Variant& v) {
    std::vector<std::string> out;
    if (v.is_array())
        for (const auto& item : v.as_array())
            if (item.is_string()) out.push_back(item.as_string());
    return out;
}
}  // namespace

CAnomaly::CAnomaly() : platform::Sprite("CAnomaly") { centered = false; }

// The dice are thrown from name(), so the object needs its name by now, and they come before
// reset_cooldown, which draws from them. Without a game screen at this moment the camera switch
// stays unconnected, and switches do not spot the object.
void CAnomaly::_anomaly_init() {
    auto& system = *Game().anomaly_system;
    dice_ = system.tick_dice(name());
    if (program().os().has_feature("releasef")) reset_cooldown();
    add_to_group("_anomaly");
    system.anomaly_update.connect(lifetime(), [this] { on_anomaly_tick(); });
    if (TheGame* screen = system.game()) screen->camera_switched.connect(this, &CAnomaly::on_camera_switched);
}

void CAnomaly::add_state(const std::string& state, platform::Array cats, platform::Array texs) {
    _states.set(state, platform::Array{cats, texs});
    // The first state added becomes the start state: the look a fix returns to and the one
    // try_to_active leaves out of its pick.
    if (_start_state.empty()) _start_state = state;
}

void CAnomaly::add_animation(const std::string& anim, const platform::Array& params) {
    if (params.size() < 3) {
        platform::log::warning(name() + ": animation \"" + platform::log::excerpt(anim) + "\" needs a state, frames and timings");
        return;
    }
    _animations.set(anim, params);
}

void CAnomaly::_enter_tree() {
    if (!_start_state.empty()) set_state(_start_state);
}

// More than one state is required because the start state cannot be picked. When states may not
// repeat, each activation erases one: an object with a start state and two others activates twice,
// then has none left to enter.
bool CAnomaly::anomaly_ready_to_work() const {
    TheGame* screen = Game().anomaly_system->game();
    if ((screen && screen->selected_camera == camera_id) || cooldown > 0) return false;
    return !activated && _states.size() > 1 && Game().anomaly_system->anomaly_cldwn <= 0;
}

void CAnomaly::on_anomaly_tick() {
    auto& system = *Game().anomaly_system;
    dice_ = system.tick_dice(name());
    if (cooldown > 0) --cooldown;
    if (!anomaly_ready_to_work() || system.range_of_anomalies_reached()) return;
    const auto c = system.settings().get_setting("anomaly_chance_to_show").to_int();
    const int r1 = system.get_range(dice_);
    const int r2 = system.get_range_chance(dice_);
    if (c >= r1 && chance_to_show >= r2) try_to_active();
}

void CAnomaly::try_to_active() {
    // Callers other than the tick get this same readiness test, but skip the tick's limit on the
    // number of anomalies and its chance rolls.
    if (!anomaly_ready_to_work()) return;
    auto& system = *Game().anomaly_system;
    const bool can_repeat = system.settings().get_setting("anomalies_can_repeat").to_bool();
    platform::Array others;
    for (const auto& key : _states.keys())
        if (key != _start_state) others.push_back(key);
    const std::string picked = GameContext::pick_random_from_array(others, dice_).to_string();
    set_state(picked);
    // Erased only after set_state has read the state's lists from _states.
    if (!can_repeat) _states.erase(picked);
    system.counter_add_anomaly();
    // This cooldown is shared through the system: anomaly_ready_to_work refuses while it is above
    // 0, so one activation holds the other anomalies back. If the cooldown after a fix is 30, it
    // becomes 15.
    system.anomaly_cldwn = system.get_cooldown_after_fix_anomaly() / 2;
    activated = true;
    std::string category_list;
    for (const auto& c : categories) category_list += (category_list.empty() ? "" : ",") + c;
    platform::trace::event("anomaly_activated",
                           {{"key", name()}, {"state", picked}, {"camera", camera_id}, {"categories", category_list}});
    activated_signal.emit();
}

bool CAnomaly::try_to_fix() {
    if (!activated) return false;
    // Cleared first, so an animation that wakes from its wait after the fix changes no texture.
    activated = false;
    auto& system = *Game().anomaly_system;
    system.counter_fix_anomaly();
    cooldown = system.get_cooldown_after_fix_anomaly();
    // A state used up by this activation is gone from _states, so its lists come from here.
    set_state(_start_state);
    _anomaly_spotted = false;
    modulate = platform::Color(1, 1, 1, 1);
    scale = {1, 1};
    free_sound();
    platform::trace::event("anomaly_fixed", {{"key", name()}, {"camera", camera_id}});
    return true;
}

// The category "sound" turns the state into a sound: its texture list then holds sound keys, and
// the picture on show stays as it was. A state found in _states without a pair of lists empties
// both.
void CAnomaly::set_state(const std::string& state) {
    current_state = state;
    const platform::Variant* pair = _states.find(state);
    // A used-up state keeps its lists for as long as it is shown.
    if (pair && pair->is_array() && pair->as_array().size() >= 2) {
        categories = strings_of(pair->as_array()[0]);
        textures = pair->as_array()[1].is_array() ? pair->as_array()[1].as_array() : platform::Array();
    } else if (pair) {
        categories.clear();
        textures = platform::Array();
    }
    const bool sound_state = std::find(categories.begin(), categories.end(), "sound") != categories.end();
    if (!sound_state) {
        platform::Variant key = GameContext::pick_random_from_array(textures, dice_);
        show_texture_key(key.is_string() ? key.as_string() : "");
        return;
    }
    free_sound();
    platform::Variant key = GameContext::pick_random_from_array(textures, dice_);
    if (!key.is_string()) return;
    auto snd = std::make_unique<CSound>();
    snd->camera_id = camera_id;
    snd->load_sound(key.as_string());
    snd->set_loop(cfg.get_value("sound_loop", key.as_string(), false).to_bool());
    if (parent()) {
        SND_ANOMALY_NODE = platform::Weak<CSound>(parent()->add(std::move(snd)));
    } else {
        platform::log::warning(name() + ": a sound state entered before the object is on its camera");
    }
}

void CAnomaly::show_texture_key(const std::string& key) {
    current_texture = key;
    texture = key.empty() ? nullptr : Game().location_loader->get_texture(key);
}

void CAnomaly::change_texture(const platform::Variant& path) {
    if (!activated) return;
    show_texture_key(path.is_string() ? path.as_string() : "");
}

void CAnomaly::set_actions(platform::Dictionary actions) {
    _actions = std::move(actions);
    actions_given_ = true;
}

void CAnomaly::do_action(const std::string& action_name) {
    if (!actions_given_) {
        // The factory hands the object its actions only after on_init has run, so a map
        // author's do_action there is lost; once per object is enough to find it.
        if (!told_do_action_before_actions_)
            platform::log::warning(name() + ": object action \"do_action\" [\"" + platform::log::excerpt(action_name) +
                                   "\"] in on_init does nothing: the object has its actions only after on_init");
        told_do_action_before_actions_ = true;
        return;
    }
    Game().anomaly_system->do_action_in_actions_dictionary(*this, _actions, action_name);
}

void CAnomaly::reset_cooldown() {
    const auto delay = Game().anomaly_system->get_anomaly_cooldown();
    // The random spread lets objects become ready on different ticks: a delay of 60 and a constant
    // of 30 would give 60 to 90.
    cooldown = static_cast<int>(dice_.randi_range(delay, delay + CAnomalySystem::ANOMALY_COOLDOWN_AFTER_FIX));
}

void CAnomaly::on_camera_switched(int) {
    // The camera number is ignored: the first switch after activation, to whichever camera, spots
    // the anomaly, and later ones do nothing until a fix clears the flag.
    if (!activated || _anomaly_spotted) return;
    platform::trace::event("anomaly_spotted", {{"key", name()}, {"state", current_state}});
    spotted_once.emit(current_state);
    for (const auto& anim : _animations.keys()) play_anim(anim);
    _anomaly_spotted = true;
}

void CAnomaly::play_anim(const std::string& anim) {
    platform::Variant params = _animations.get(anim);
    if (!params.is_array() || params.as_array().size() < 3) return;
    const platform::Array& p = params.as_array();
    if (p[0].to_string() != current_state || !p[1].is_array() || !p[2].is_array()) return;
    // Unequal lists are refused because run_animation indexes timings by the frame's number.
    if (p[1].as_array().size() != p[2].as_array().size()) return;
    run_animation(anim, p[1].as_array(), p[2].as_array());
}

// The lists are taken by value because the coroutine outlives play_anim's locals across its waits.
// Each wait comes before its frame, and the last frame is then held for its timing again: with
// frames a, b and timings 1, 2, a shows at 1, b at 3, and animation_finished goes out at 5.
platform::Task CAnomaly::run_animation(std::string anim, platform::Array frames, platform::Array timings) {
    const std::size_t n = frames.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (!activated) continue;
        co_await platform::wait(this, timings[i].to_real());
        if (!activated) continue;
        TheGame* screen = Game().anomaly_system->game();
        if (screen && screen->selected_camera == camera_id) screen->animate_static();
        change_texture(frames[i]);
        const platform::Variant& last = frames[n - 1];
        if (last.is_string() && current_texture == last.as_string()) {
            co_await platform::wait(this, timings[n - 1].to_real());
            // A fix during the hold ends the animation like a fix during any other wait.
            if (activated) animation_finished.emit(anim);
        }
    }
}

void CAnomaly::free_sound() {
    if (CSound* snd = SND_ANOMALY_NODE.get()) snd->queue_free();
    SND_ANOMALY_NODE = platform::Weak<CSound>();
}

}  // namespace game
