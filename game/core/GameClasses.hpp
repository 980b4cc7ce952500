#pragma once
// GameClasses: registers the game's classes with the class registry, with the
// settings layouts may give them and the operations animations may call.

namespace platform {
class ClassRegistry;
}

namespace game {

void register_game_classes(platform::ClassRegistry& registry);

}  // namespace game
