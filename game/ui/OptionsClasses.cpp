/*
 * Registers the option widgets' classes by name, each with the name of a base, and gives three of
 * them text properties. A property is a pair of functions: one writes a Variant's text into a
 * public field, the other wraps that field in a Variant again.
 */
#include "game/ui/OptionsClasses.hpp"

#include "game/audio/CVolumeSlider.hpp"
#include "game/audio/VolumeRow.hpp"
#include "game/ui/KeybindRow.hpp"
#include "game/ui/KeybindingsMenu.hpp"
#include "game/ui/OptionRow.hpp"
#include "platform/layout/ClassRegistry.hpp"

namespace game {

using platform::Variant;

void register_options_classes(platform::ClassRegistry& r) {
    r.add<KeybindingsMenu>("KeybindingsMenu", "Node2D");
    r.add<KeybindRow>("KeybindRow", "Control");
    r.add<CVolumeSlider>("CVolumeSlider", "Slider")
        .property("bus_to_modify", [](CVolumeSlider& s, const Variant& v) { s.bus_to_modify = v.to_string(); },
                  [](const CVolumeSlider& s) { return Variant(s.bus_to_modify); });
    r.add<VolumeRow>("VolumeRow", "Control")
        .property("keytext", [](VolumeRow& row, const Variant& v) { row.keytext = v.to_string(); },
                  [](const VolumeRow& row) { return Variant(row.keytext); })
        .property("bus_to_modify", [](VolumeRow& row, const Variant& v) { row.bus_to_modify = v.to_string(); },
                  [](const VolumeRow& row) { return Variant(row.bus_to_modify); });
    // The setters only store text and check nothing. Both values must be in place before
    // OptionRow::_ready, which turns down an option without choices and shows the title from
    // keytext.
    r.add<OptionRow>("OptionRow", "Control")
        .property("keytext", [](OptionRow& row, const Variant& v) { row.keytext = v.to_string(); },
                  [](const OptionRow& row) { return Variant(row.keytext); })
        .property("option", [](OptionRow& row, const Variant& v) { row.option = v.to_string(); },
                  [](const OptionRow& row) { return Variant(row.option); });
}

}  // namespace game
