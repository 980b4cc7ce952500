#include "game/content/EngineResourceLoader.hpp"

#include "game/core/Program.hpp"

namespace game {

std::unique_ptr<platform::Node> EngineResourceLoader::get_packed(const std::string& name) {
    return program().instance_layout("src/packed/" + name + ".layout");
}

}  // namespace game
