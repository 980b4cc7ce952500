/*
 * Builds display strings by scanning and arithmetic, never handing the format to printf.
 */
#include "game/core/TextFormat.hpp"

namespace game {

std::string fill_text(const std::string& format, std::initializer_list<std::string> values) {
    std::string out;
    auto next = values.begin();
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] == '%' && i + 1 < format.size()) {
            if (format[i + 1] == 's') {
                // With the values used up the placeholder still vanishes, since both its
                // characters are skipped.
                if (next != values.end()) out += *next++;
                ++i;
                continue;
            }
            if (format[i + 1] == '%') {
                out += '%';
                ++i;
                continue;
            }
        }
        // Reached by a lone "%" too, so "5%" stays "5%".
        out += format[i];
    }
    return out;
}

std::string clock_text(int seconds) {
    const int s = seconds % 60;
    return std::to_string(seconds / 60) + (s < 10 ? ":0" : ":") + std::to_string(s);
}

}  // namespace game
