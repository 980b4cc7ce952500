#pragma once
// RegisterNodeTypes: puts every platform node type into the class registry
// with the properties layouts set and animations read and write (names as in
// docs/nodes.md) and the methods animations may call.
//
//   register_node_types(ClassRegistry::instance());   // once, at start-up
//
// Values are read leniently (an integer where a real is wanted is fine);
// an enumeration given by an unknown name, or a rectangle that is not four
// numbers, is logged once per setting and leaves the property as it was.
// Properties that name a resource take a path (see NodeResources) and read
// back as the file the resource came from.

#include "platform/layout/ClassRegistry.hpp"

namespace platform {

/// Registers Node (if nobody has), CanvasItem, Node2D, Control, CanvasLayer and every node type
/// of platform/nodes.
void register_node_types(ClassRegistry& registry);

}  // namespace platform
