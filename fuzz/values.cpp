// Values in the config notation and the number text helpers, on any text:
// - a value that parses converts to every type without a fault, its deep copy is equal and
//   unshared, and it is written as text that parses back to the same value;
// - text that parse_real reads is written by shortest_real_text as plain decimals, without an
//   exponent, that read back as the same real, as does any real made of the input's first
//   eight bytes.
#include <cstring>

#include "FuzzCheck.hpp"
#include "platform/core/NumberText.hpp"

namespace {

using platform::Variant;

// Every lenient reader of every value inside v; their results only have to exist, so they
// go where the optimiser cannot drop them.
volatile double sink = 0;

void convert_all(const Variant& v) {
    sink = v.to_bool() + static_cast<double>(v.to_int()) + v.to_real() + static_cast<double>(v.to_string().size()) +
           v.to_vector2().x + v.to_color().a + Variant::type_name(v.type())[0];
    if (v.is_array())
        for (const Variant& item : v.as_array()) convert_all(item);
    if (v.is_dictionary())
        for (const auto& [key, item] : v.as_dictionary()) convert_all(item);
}

void check_value(const std::string& text) {
    Variant v;
    if (!platform::ConfigFile::parse_value(text, v)) return;
    convert_all(v);
    const Variant copy = v.duplicate();
    if (!fuzz::same_value(v, copy)) fuzz::broken("a deep copy differs from its value", text);
    if (v.is_array() && copy.as_array().same(v.as_array())) fuzz::broken("a deep copy shares its array", text);
    if (v.is_dictionary() && copy.as_dictionary().same(v.as_dictionary()))
        fuzz::broken("a deep copy shares its dictionary", text);
    const std::string written = platform::ConfigFile::value_to_text(v);
    Variant back;
    std::string why;
    if (!platform::ConfigFile::parse_value(written, back, &why))
        fuzz::broken("a written value does not parse back: " + why, written);
    if (!fuzz::same_value(v, back)) fuzz::broken("a written value parses back different", written);
}

void check_real_text(double d, const std::string& from) {
    if (!std::isfinite(d)) return;  // the config writer spells those itself
    const std::string text = platform::shortest_real_text(d);
    if (text.find_first_of("eE") != std::string::npos) fuzz::broken("shortest_real_text wrote an exponent", from + " -> " + text);
    double back = 0;
    if (!platform::parse_real(text, back)) fuzz::broken("shortest_real_text gave text that parse_real refuses", from + " -> " + text);
    if (!fuzz::same_real(d, back)) fuzz::broken("shortest_real_text gave text of another real", from + " -> " + text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text = fuzz::text_of(data, size);
    check_value(text);
    double d = 0;
    if (platform::parse_real(text, d)) check_real_text(d, text);
    if (size >= sizeof d) {
        std::memcpy(&d, data, sizeof d);
        check_real_text(d, "the first eight bytes");
    }
    return 0;
}
