#pragma once
// AudioServer: the mixer's bus table. Bus 0 is "Master"; "SFX", "Music" and
// "Ambient" route into it. Volumes are in decibels.

#include <string>
#include <vector>

namespace platform {

class AudioServer {
public:
    AudioServer();

    int bus_count() const { return static_cast<int>(buses_.size()); }
    /// Index of the named bus, or -1.
    int get_bus_index(const std::string& name) const;
    /// Name of the bus at index, or "" when out of range.
    std::string get_bus_name(int index) const;
    void set_bus_volume_db(int index, double db);
    /// Volume of the bus in dB; 0 for an unknown bus.
    double get_bus_volume_db(int index) const;

private:
    struct Bus {
        std::string name;
        double volume_db = 0.0;
    };
    std::vector<Bus> buses_;
};

}  // namespace platform
