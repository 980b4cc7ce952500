#pragma once
// ObjectLoader: turns one parsed object file into one node of the map — a
// static sprite, an ambient sound or an anomaly object. See
// docs/object-format.md for the format.

#include <memory>
#include <string>

#include "platform/core/ConfigFile.hpp"
#include "platform/scene/Node.hpp"

namespace game {

class LocationLoader;

/// A new object node with the camera index it belongs on (its `_camera`).
struct LoadedObject {
    std::unique_ptr<platform::Node> node;
    int _camera = 0;
};

class ObjectLoader {
public:
    /// Builds the node of object file `cfg` with object key `path`; needs a registered game screen.
    LoadedObject load_object(const platform::ConfigFile& cfg, const std::string& path);
    LocationLoader& location_loader() const;
};

}  // namespace game
