#pragma once
// ObjectActions: the operations an object file may name in its object actions
// ({"add_animation": ["blink", [...]]}), with the types of their arguments. An
// unknown operation, or arguments of the wrong number or type, is skipped with
// one logged warning naming the object, so a map author sees the mistake.

#include <string>

#include "platform/core/Variant.hpp"

namespace platform {
class Node;
}

namespace game {

class ObjectActions {
public:
    /// Runs operation `name` with the argument list `args` on node (an anomaly object).
    static void run(platform::Node& node, const std::string& name, const platform::Variant& args);
    /// Whether an operation of that name exists.
    static bool has(const std::string& name);
};

}  // namespace game
