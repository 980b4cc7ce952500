#pragma once
// CAnomalyMalfunction: from time to time one camera other than the one shown
// breaks down — a distorted picture, interference over it, or a flipped or
// tinted view — until a "malf" report from that camera fixes it. At most one
// malfunction at a time.

#include <map>
#include <memory>
#include <string_view>

#include "platform/core/Lifetime.hpp"
#include "platform/core/Rng.hpp"
#include "platform/core/Signal.hpp"

namespace platform {
class Material;
}

namespace game {

class CAnomalySystem;
class TheGame;

class CAnomalyMalfunction {
public:
    /// Whose dice the malfunctions throw; no object of a map has a name beginning with "/".
    static constexpr std::string_view ROLLER = "/malfunctions";

    /// Takes the anomaly system; the first cooldown is the shift rule "anomaly_delay".
    void setup(CAnomalySystem& system);
    /// Ends any malfunction; the cooldown goes back to "anomaly_delay".
    void clear();
    /// Connects to the anomaly tick (once, however many shifts are played).
    void _on_game_init();

    TheGame* game() const;
    CAnomalySystem* system() const { return _system; }
    void try_to_active(int cam_id);
    bool try_to_fix(int cam_id);
    int get_camera_id() const { return malfunction_camera_id; }
    /// One of the two distortion materials, picked at random.
    std::shared_ptr<platform::Material> get_material();
    void set_material_to_camera(int cam_id, std::shared_ptr<platform::Material> material);
    std::shared_ptr<platform::Material> get_material_from_camera(int cam_id) const;
    /// Mirrors, flips, darkens or over-brightens the camera node (a random variant).
    void shrink_camera(int cam_id);
    /// Gives the camera node back its position, scale and tint.
    void unshrink_camera(int cam_id);

    platform::Lifetime& lifetime() { return life_; }
    /// The malfunctions' own dice of this tick; the look of the interference comes from them too.
    platform::Rng& dice() { return dice_; }

    int cooldown = 0;
    std::shared_ptr<platform::Material> malfunction_materials[2];
    std::map<int, std::shared_ptr<platform::Material>> malfunction_camera_materials;
    int malfunction_camera_id = -1;
    bool active = false;
    CAnomalySystem* _system = nullptr;

    platform::Signal<int, int> activated;
    platform::Signal<int> fixed;

private:
    void on_tick();
    platform::Rng dice_;
    bool connected_ = false;
    platform::Lifetime life_;
};

}  // namespace game
