#pragma once
// The node classes that belong to the layout module, for layouts to create by
// name. Call once at start-up, next to the other registrations.

#include "platform/layout/ClassRegistry.hpp"

namespace platform {

/// Registers "AnimationPlayer" (base "Node") with its properties `animations`, `autoplay`,
/// `speed_scale`, `root_node` and its methods `play` ([name, speed?]), `play_backwards`
/// ([name]) and `stop` ([]).
void register_layout_types(ClassRegistry& registry);

}  // namespace platform
