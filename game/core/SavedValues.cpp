/*
 * Tests a value read back from the save and words the warning about one its reader rejects;
 * neither step changes the value.
 */
#include "game/core/SavedValues.hpp"

#include "platform/core/ConfigFile.hpp"
#include "platform/core/Log.hpp"

namespace game::saved {

namespace {
constexpr std::size_t MAX_QUOTED = 80;  // a hand-edited value may be a whole paragraph
}

bool is_number_in(const platform::Variant& v, double lo, double hi) {
    if (!v.is_number()) return false;
    const double x = v.to_real();
    // Both bounds count as inside, and NaN fails because its comparisons are false.
    return x >= lo && x <= hi;
}

void warn_unusable(const std::string& key, const platform::Variant& value, const std::string& expected) {
    std::string text = platform::ConfigFile::value_to_text(value);
    if (text.size() > MAX_QUOTED) {
        // A two-byte letter at bytes 79 and 80 moves the cut back to 79.
        std::size_t cut = MAX_QUOTED;
        while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;  // whole letters only
        text = text.substr(0, cut) + "...";
    }
    platform::log::warning("save file: " + key + " is " + text + ", not " + expected + "; its default is used");
}

}  // namespace game::saved
