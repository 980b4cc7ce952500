#include "platform/audio/AudioServer.hpp"

namespace platform {

AudioServer::AudioServer() {
    for (const char* name : {"Master", "SFX", "Music", "Ambient"}) buses_.push_back({name, 0.0});
}

int AudioServer::get_bus_index(const std::string& name) const {
    for (int i = 0; i < bus_count(); ++i)
        if (buses_[i].name == name) return i;
    return -1;
}

std::string AudioServer::get_bus_name(int index) const {
    return index >= 0 && index < bus_count() ? buses_[index].name : std::string();
}

void AudioServer::set_bus_volume_db(int index, double db) {
    if (index >= 0 && index < bus_count()) buses_[index].volume_db = db;
}

double AudioServer::get_bus_volume_db(int index) const {
    return index >= 0 && index < bus_count() ? buses_[index].volume_db : 0.0;
}

}  // namespace platform
