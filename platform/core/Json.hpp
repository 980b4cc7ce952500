#pragma once
// Json: writes values as JSON for state dumps (Vector2 as [x, y], Color as [r, g, b, a]).

#include <string>

#include "platform/core/Variant.hpp"

namespace platform::json {

/// The value as JSON text, pretty-printed with two-space indents.
std::string write(const Variant& v);
/// A JSON string literal of s (quotes and escapes).
std::string quote(const std::string& s);

}  // namespace platform::json
