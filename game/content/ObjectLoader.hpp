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
    /// The highest camera index an object file may name; a map's cameras are all made, so a
    /// typo like camera=1000000 must not make a million of them.
    static constexpr int MAX_CAMERA = 99;
    /// The camera an object file puts its object on: "camera" of [init], 0 when missing or
    /// outside 0..MAX_CAMERA (the map loader reports those).
    static int camera_of(const platform::ConfigFile& cfg);
    /// The text key of the camera's name an object file gives ("camera_name" of [init]), or "".
    static std::string camera_name_of(const platform::ConfigFile& cfg);
    /// Where the camera's captions go ("caption_place" of [init]): CAPTION_TOP, CAPTION_BOTTOM,
    /// or "" when the file does not say.
    static std::string caption_place_of(const platform::ConfigFile& cfg);
    static constexpr const char* CAPTION_TOP = "top";
    static constexpr const char* CAPTION_BOTTOM = "bottom";

    /// Builds the node of object file `cfg` with object key `path`; needs a registered game screen.
    LoadedObject load_object(const platform::ConfigFile& cfg, const std::string& path);
    LocationLoader& location_loader() const;
};

}  // namespace game
