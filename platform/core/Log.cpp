/*
 * Prints tagged messages to standard error and counts them by level. info, warning and error all
 * go through emit, which shares its counters with count and its quiet flag with set_quiet; excerpt
 * stands apart and prepares a value for quoting.
 */
#include "platform/core/Log.hpp"

#include <algorithm>
#include <cstdio>

namespace platform::log {
namespace {
int g_counts[3] = {0, 0, 0};
bool g_quiet = false;

void emit(Level level, const char* tag, const std::string& msg) {
    // Counting comes before the quiet test, so silenced info lines still raise the count.
    ++g_counts[static_cast<int>(level)];
    if (level == Level::Info && g_quiet) return;
    std::fprintf(stderr, "[%s] %s\n", tag, msg.c_str());
    std::fflush(stderr);
}
}  // namespace

std::string excerpt(const std::string& value) {
    static constexpr char HEX[] = "0123456789abcdef";
    // value[end] is the first byte left out. If a two-byte character fills bytes 199 and 200, end
    // steps back from 200 to 199 and drops it whole.
    std::size_t end = std::min(value.size(), MAX_QUOTED);
    // Back to the start of a character: continuation bytes are 10xxxxxx.
    if (end < value.size())
        while (end > 0 && (static_cast<unsigned char>(value[end]) & 0xC0) == 0x80) --end;
    std::string out;
    out.reserve(end + 3);
    for (std::size_t i = 0; i < end; ++i) {
        const auto c = static_cast<unsigned char>(value[i]);
        if (c == '\n') {
            out += "\\n";
        } else if (c < 0x20 || c == 0x7F) {
            out += "\\x";
            out += HEX[c >> 4];
            out += HEX[c & 0xF];
        } else {
            out += static_cast<char>(c);
        }
    }
    if (end < value.size()) out += "...";
    return out;
}

void info(const std::string& msg) { emit(Level::Info, "info", msg); }
void warning(const std::string& msg) { emit(Level::Warning, "warning", msg); }
void error(const std::string& msg) { emit(Level::Error, "error", msg); }
int count(Level level) { return g_counts[static_cast<int>(level)]; }
void set_quiet(bool quiet) { g_quiet = quiet; }

}  // namespace platform::log
