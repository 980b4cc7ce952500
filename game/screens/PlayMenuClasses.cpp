/*
 * Ties the class names that layouts may use to the C++ types behind them, each given with the name
 * of the engine class it derives from.
 */
#include "game/screens/PlayMenuClasses.hpp"

#include "game/screens/MapIcon.hpp"
#include "game/screens/MapSettingRow.hpp"
#include "game/screens/MapSettingsMenu.hpp"
#include "game/screens/PlayMenu.hpp"
#include "platform/layout/ClassRegistry.hpp"

namespace game {

void register_play_menu_classes(platform::ClassRegistry& r) {
    r.add<PlayMenu>("PlayMenu", "Node2D");
    r.add<MapIcon>("MapIcon", "TextureRect");
    r.add<MapSettingsMenu>("MapSettingsMenu", "Node2D");
    r.add<MapSettingRow>("MapSettingRow", "Control");
}

}  // namespace game
