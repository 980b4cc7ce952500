#pragma once
// Checks of values read back from the save file. A player may have edited it, or a
// broken build written it: a value its reader cannot use gives way to that reader's
// default, with one warning naming it, and every other value of the save stays.
//
//   if (!saved::is_number_in(v, -80.0, 0.0)) saved::warn_unusable("volume/Master", v, "a volume from -80 to 0 dB");

#include <string>

#include "platform/core/Variant.hpp"

namespace game::saved {

/// Whether v is a number (whole or real) from lo to hi; "nan" is none.
bool is_number_in(const platform::Variant& v, double lo, double hi);

/// Logs the one warning: the key, the value as the file writes it (cut short when long),
/// what the reader expected, and that the default is used instead.
void warn_unusable(const std::string& key, const platform::Variant& value, const std::string& expected);

}  // namespace game::saved
