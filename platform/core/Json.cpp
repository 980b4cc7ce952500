/*
 * Turns a Variant tree into indented JSON text. write starts an empty string and passes it to
 * write_into, which appends to that one string and calls itself for the contents of arrays and
 * dictionaries, one level deeper each time. Strings and dictionary keys go through quote, and
 * reals, including vector and colour components, through number.
 */
#include "platform/core/Json.hpp"

#include <cmath>
#include <cstdio>

#include "platform/core/NumberText.hpp"

namespace platform::json {
namespace {

// JSON has no infinity or NaN, so both become null. A whole real such as 30.0 comes out as 30,
// just like an Int.
std::string number(double d) {
    if (!std::isfinite(d)) return "null";
    return shortest_real_text(d);
}

// The caller has already written the padding or key, so the opening bracket gets no indent; pad is
// for the closing bracket. At indent 1, pad_in is 4 spaces and pad 2.
void write_into(std::string& out, const Variant& v, int indent) {
    const std::string pad(static_cast<std::size_t>(indent) * 2, ' ');
    const std::string pad_in(static_cast<std::size_t>(indent + 1) * 2, ' ');
    switch (v.type()) {
        case Variant::Type::Null: out += "null"; break;
        case Variant::Type::Bool: out += v.to_bool() ? "true" : "false"; break;
        case Variant::Type::Int: out += std::to_string(v.to_int()); break;
        case Variant::Type::Real: out += number(v.to_real()); break;
        case Variant::Type::String: out += quote(v.as_string()); break;
        case Variant::Type::Vector2: {
            auto p = v.to_vector2();
            out += "[" + number(p.x) + ", " + number(p.y) + "]";
            break;
        }
        case Variant::Type::Color: {
            auto c = v.to_color();
            out += "[" + number(c.r) + ", " + number(c.g) + ", " + number(c.b) + ", " + number(c.a) + "]";
            break;
        }
        case Variant::Type::Array: {
            const Array& a = v.as_array();
            if (a.empty()) {
                out += "[]";
                break;
            }
            out += "[\n";
            for (std::size_t i = 0; i < a.size(); ++i) {
                out += pad_in;
                write_into(out, a[i], indent + 1);
                out += i + 1 < a.size() ? ",\n" : "\n";
            }
            out += pad + "]";
            break;
        }
        case Variant::Type::Dictionary: {
            const Dictionary& d = v.as_dictionary();
            if (d.empty()) {
                out += "{}";
                break;
            }
            out += "{\n";
            std::size_t i = 0;
            for (const auto& [k, val] : d) {
                out += pad_in + quote(k) + ": ";
                write_into(out, val, indent + 1);
                // The counter rises before the comparison: of two entries, the first tests 1 < 2
                // and gets a comma, the second 2 < 2 and gets none.
                out += ++i < d.size() ? ",\n" : "\n";
            }
            out += pad + "}";
            break;
        }
    }
}

}  // namespace

std::string quote(const std::string& s) {
    std::string out = "\"";
    // Unsigned, because where char is signed the UTF-8 bytes from 0x80 up would be negative and
    // fall under the c < 0x20 test.
    for (unsigned char c : s) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (c < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    out += buf;
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    return out + "\"";
}

std::string write(const Variant& v) {
    std::string out;
    write_into(out, v, 0);
    return out;
}

}  // namespace platform::json
