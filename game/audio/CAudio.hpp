#pragma once
// CAudio: the player's bus volumes, kept across runs, and the mute while the
// window is out of focus.

#include <string>

#include "platform/core/Lifetime.hpp"

namespace game {

class CAudio {
public:
    /// The range of a bus volume, in dB: silence to full volume.
    static constexpr double SILENT_DB = -80.0;
    static constexpr double FULL_DB = 0.0;

    /// Connects the focus signals and applies (and rewrites) every stored bus volume; a
    /// stored volume outside SILENT_DB..FULL_DB gives way to 0 dB with a warning.
    void setup();
    /// Every bus to its stored volume (the defaulting and warning as at start).
    void apply_stored_volumes();
    int get_bus_index(const std::string& name) const;
    std::string get_bus_name(int index) const;
    /// Sets the bus volume in dB and stores it as "volume"/name.
    void set_bus_volume(const std::string& name, double vol);
    /// Bus 0 to SILENT_DB; nothing stored.
    void mute_sounds();
    /// Bus 0 back to the stored master volume (0 dB when none); nothing stored.
    void unmute_sounds();

    platform::Lifetime& lifetime() { return life_; }

private:
    platform::Lifetime life_;
};

}  // namespace game
