/*
 * Puts one whole camera at a time out of order, on the same tick that drives the anomalies. setup
 * has to come first, since the rest works through the system it stores; _on_game_init then joins
 * the tick, which counts the cooldown down and rolls for a camera. A malfunction is announced by
 * signal and counted by the system like an anomaly, and lasts until try_to_fix names its camera or
 * clear drops it.
 */
#include "game/anomaly/CAnomalyMalfunction.hpp"

#include "game/anomaly/CAnomalySystem.hpp"
#include "game/content/LocationLoader.hpp"
#include "game/core/GameContext.hpp"
#include "game/core/Program.hpp"
#include "game/shift/TheGame.hpp"
#include "platform/core/Trace.hpp"
#include "platform/resources/Material.hpp"
#include "platform/resources/ResourceCache.hpp"
#include "platform/scene/Node2D.hpp"

namespace game {

void CAnomalyMalfunction::setup(CAnomalySystem& system) {
    _system = &system;
    auto& cache = program().resources();
    malfunction_materials[0] = std::make_shared<platform::Material>(cache.shader("engine/shaders/glow"));
    malfunction_materials[1] = std::make_shared<platform::Material>(cache.shader("engine/shaders/fatty"));
    cooldown = _system->get_anomaly_cooldown();
}

void CAnomalyMalfunction::clear() {
    active = false;
    malfunction_camera_id = -1;
    malfunction_camera_materials.clear();
    if (_system) cooldown = _system->get_anomaly_cooldown();
}

void CAnomalyMalfunction::_on_game_init() {
    if (!_system) return;
    // Whatever an earlier shift of the program left in them, the new shift's dice are its own.
    dice_ = _system->tick_dice(ROLLER);
    // A later shift gets fresh dice but no second connection, which would run on_tick twice a tick
    // and halve the cooldown.
    if (connected_) return;
    connected_ = true;
    _system->anomaly_update.connect(life_, [this] { on_tick(); });
}

TheGame* CAnomalyMalfunction::game() const { return _system ? _system->game() : nullptr; }

void CAnomalyMalfunction::on_tick() {
    TheGame* screen = game();
    if (!screen) return;
    dice_ = _system->tick_dice(ROLLER);
    if (cooldown > 0) --cooldown;
    if (active || cooldown > 0) return;
    const auto r = dice_.randi_range(0, _system->MALFUNCTION_MAX_INT);
    const auto c = dice_.randi_range(0, Game().location_loader->get_camera_count() - 1);
    // With both ends of the range included, the top 21 values pass: a maximum of 99 would give 21
    // chances in 100. A roll that lands on the watched camera is dropped, not moved to another.
    if (c != screen->selected_camera && r >= _system->MALFUNCTION_MAX_INT - 20) try_to_active(static_cast<int>(c));
}

void CAnomalyMalfunction::try_to_active(int cam_id) {
    if (active) return;
    const int type = static_cast<int>(dice_.randi_range(0, _system->MALFUNCTION_MAX_TYPES));
    malfunction_camera_id = cam_id;
    platform::trace::event("malfunction_activated", {{"type", type}, {"camera", cam_id}});
    // Listeners run before the material and the active flag are set, so they have to rely on the
    // type and camera passed to them.
    activated.emit(type, cam_id);
    if (type == 0) set_material_to_camera(cam_id, get_material());
    _system->counter_add_anomaly();
    active = true;
}

bool CAnomalyMalfunction::try_to_fix(int cam_id) {
    if (!active || malfunction_camera_id != cam_id) return false;
    _system->counter_fix_anomaly();
    malfunction_camera_materials.clear();
    active = false;
    platform::trace::event("malfunction_fixed", {{"camera", cam_id}});
    fixed.emit(malfunction_camera_id);
    // Reset only after the signal, which still needs the camera's number.
    malfunction_camera_id = -1;
    cooldown = _system->get_cooldown_after_fix_anomaly() / 2;
    return true;
}

std::shared_ptr<platform::Material> CAnomalyMalfunction::get_material() {
    const int i = static_cast<int>(dice_.randi_range(0, 1));
    return malfunction_materials[i];
}

void CAnomalyMalfunction::set_material_to_camera(int cam_id, std::shared_ptr<platform::Material> material) {
    malfunction_camera_materials[cam_id] = std::move(material);
}

std::shared_ptr<platform::Material> CAnomalyMalfunction::get_material_from_camera(int cam_id) const {
    auto it = malfunction_camera_materials.find(cam_id);
    return it == malfunction_camera_materials.end() ? nullptr : it->second;
}

void CAnomalyMalfunction::shrink_camera(int cam_id) {
    auto* cam = Game().location_loader->get_camera(cam_id);
    if (!cam) return;
    const auto screen = Game().get_screen_size();
    switch (dice_.randi_range(0, 3)) {
        // A negative scale mirrors the camera about its origin and off the screen, so it is moved
        // by the screen's size to bring it back: on a screen 1280 wide, x = 100 lands at 1180.
        case 0:
            cam->scale.x = -1;
            cam->position.x = screen.x;
            break;
        case 1:
            cam->scale.y = -1;
            cam->position.y = screen.y;
            break;
        case 2: cam->modulate = platform::Color(0.25, 0.25, 0.25, 1); break;
        default: cam->modulate = platform::Color(4, 4, 4, 1); break;
    }
}

// Resets position, scale and colour together, because which of the four distortions was drawn is
// not recorded.
void CAnomalyMalfunction::unshrink_camera(int cam_id) {
    auto* cam = Game().location_loader->get_camera(cam_id);
    if (!cam) return;
    cam->position = {0, 0};
    cam->scale = {1, 1};
    cam->modulate = platform::Color(1, 1, 1, 1);
}

}  // namespace game
