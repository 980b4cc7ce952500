#pragma once
// OptionsClasses: registers the key-binding editor and the volume widgets
// (KeybindingsMenu, KeybindRow, CVolumeSlider, VolumeRow, OptionRow) with the class
// registry, with the settings their layouts give them.

namespace platform {
class ClassRegistry;
}

namespace game {

/// Adds the option popups' classes to `registry`; call once, after the platform's node types.
void register_options_classes(platform::ClassRegistry& registry);

}  // namespace game
