#pragma once
// What the fuzz programs share: the input as text, a broken promise reported with the text
// that shows it (libFuzzer keeps the input that got here), and value equality as the config
// reader gives values back.

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include <sanitizer/common_interface_defs.h>

#include "platform/core/ConfigFile.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Variant.hpp"

namespace fuzz {

inline std::string text_of(const std::uint8_t* data, std::size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

/// Stops the run on a broken promise, quoting the start of the text that shows it. The message
/// goes where the sanitizers report, which stays open when scripts/fuzz silences the game's
/// own log on stderr.
[[noreturn]] inline void broken(const std::string& promise, const std::string& shown = "") {
    __sanitizer_report_error_summary(("broken promise: " + promise + "\n" + platform::log::excerpt(shown)).c_str());
    std::abort();
}

/// Two reals that the writer and the reader must keep apart or together: NaN is NaN, and
/// -0.0 is not 0.0.
inline bool same_real(double a, double b) {
    if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b);
    return a == b && std::signbit(a) == std::signbit(b);
}

/// Deep equality of the type and content of two values, keys in order, reals by same_real.
inline bool same_value(const platform::Variant& a, const platform::Variant& b) {
    using Type = platform::Variant::Type;
    if (a.type() != b.type()) return false;
    switch (a.type()) {
        case Type::Real: return same_real(a.to_real(), b.to_real());
        case Type::Vector2:
            return same_real(a.to_vector2().x, b.to_vector2().x) && same_real(a.to_vector2().y, b.to_vector2().y);
        case Type::Color: {
            const platform::Color p = a.to_color(), q = b.to_color();
            return same_real(p.r, q.r) && same_real(p.g, q.g) && same_real(p.b, q.b) && same_real(p.a, q.a);
        }
        case Type::Array: {
            const platform::Array &p = a.as_array(), &q = b.as_array();
            if (p.size() != q.size()) return false;
            for (std::size_t i = 0; i < p.size(); ++i)
                if (!same_value(p[i], q[i])) return false;
            return true;
        }
        case Type::Dictionary: {
            const platform::Dictionary &p = a.as_dictionary(), &q = b.as_dictionary();
            if (p.size() != q.size()) return false;
            for (auto i = p.begin(), j = q.begin(); i != p.end(); ++i, ++j)
                if (i->first != j->first || !same_value(i->second, j->second)) return false;
            return true;
        }
        default: return a == b;
    }
}

}  // namespace fuzz
