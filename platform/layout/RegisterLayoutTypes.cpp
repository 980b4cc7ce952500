/*
 * Binds AnimationPlayer to the class registry, so that property and method names reach its C++
 * members. Setters convert a Variant to the member's type, and getters wrap the member in a
 * Variant again.
 */
#include "platform/layout/RegisterLayoutTypes.hpp"

#include "platform/core/Log.hpp"
#include "platform/nodes/AnimationPlayer.hpp"

namespace platform {

void register_layout_types(ClassRegistry& registry) {
    registry.add<AnimationPlayer>("AnimationPlayer", "Node")
        .property(
            "animations",
            [](AnimationPlayer& p, const Variant& v) {
                // The kind is checked before the call because set_animations() begins by dropping
                // the animations held; a wrong value leaves them in place.
                if (v.is_dictionary())
                    p.set_animations(v.as_dictionary());
                else
                    log::error("AnimationPlayer '" + p.name() + "': animations must be a dictionary");
            },
            [](const AnimationPlayer& p) { return Variant(p.get_animations()); })
        .property("autoplay", [](AnimationPlayer& p, const Variant& v) { p.autoplay = v.to_string(); },
                  [](const AnimationPlayer& p) { return Variant(p.autoplay); })
        .property("speed_scale", [](AnimationPlayer& p, const Variant& v) { p.speed_scale = v.to_real(1.0); },
                  [](const AnimationPlayer& p) { return Variant(p.speed_scale); })
        .property("root_node", [](AnimationPlayer& p, const Variant& v) { p.root_node = v.to_string(".."); },
                  [](const AnimationPlayer& p) { return Variant(p.root_node); })
        .method("play",
                [](AnimationPlayer& p, const Array& a) {
                    // Missing arguments get defaults: ["walk"] plays at speed 1.0, ["walk", 2.0]
                    // at twice that, and [] asks for the animation named "".
                    p.play(a.size() > 0 ? a[0].to_string() : "", a.size() > 1 ? a[1].to_real(1.0) : 1.0);
                })
        .method("play_backwards",
                [](AnimationPlayer& p, const Array& a) { p.play_backwards(a.size() > 0 ? a[0].to_string() : ""); })
        .method("stop", [](AnimationPlayer& p, const Array&) { p.stop(); });
}

}  // namespace platform
