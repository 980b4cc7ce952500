#pragma once
// EngineResourceLoader: the catalogue of popup layouts, packed layouts, fonts
// and interface sounds. The catalogue is filled with the layouts module.

#include <memory>
#include <string>

#include "platform/scene/Node.hpp"

namespace game {

class EngineResourceLoader {
public:
    void setup() {}
    /// A new instance of the packed layout `name`, or nullptr.
    std::unique_ptr<platform::Node> get_packed(const std::string& name);
};

}  // namespace game
