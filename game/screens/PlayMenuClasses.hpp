#pragma once
// PlayMenuClasses: registers the play menu, the shift setup and their widgets
// with the class registry, so their layouts can name them.

namespace platform {
class ClassRegistry;
}

namespace game {

/// Registers PlayMenu, MapIcon, MapSettingsMenu and MapSettingRow.
void register_play_menu_classes(platform::ClassRegistry& registry);

}  // namespace game
