#pragma once
// ClickTargets: finds where a scripted `click TARGET` lands: a node path below
// the current screen, "name:NAME" for the topmost visible node of that name
// (the last in tree order, so the newest popup wins), or "key:TEXTKEY" for the
// topmost visible button with that text key.

#include <optional>
#include <string>

#include "platform/core/Variant.hpp"

namespace platform {
class Node;
}

namespace app {

/// The node a target names under the current screen, or nullptr.
platform::Node* find_click_target(const std::string& target);
/// The centre of a node on the configured screen, or nullopt when it has no area.
std::optional<platform::Vector2> node_centre(const platform::Node* node);

}  // namespace app
