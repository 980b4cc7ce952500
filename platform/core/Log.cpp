#include "platform/core/Log.hpp"

#include <cstdio>

namespace platform::log {
namespace {
int g_counts[3] = {0, 0, 0};
bool g_quiet = false;

void emit(Level level, const char* tag, const std::string& msg) {
    ++g_counts[static_cast<int>(level)];
    if (level == Level::Info && g_quiet) return;
    std::fprintf(stderr, "[%s] %s\n", tag, msg.c_str());
    std::fflush(stderr);
}
}  // namespace

void info(const std::string& msg) { emit(Level::Info, "info", msg); }
void warning(const std::string& msg) { emit(Level::Warning, "warning", msg); }
void error(const std::string& msg) { emit(Level::Error, "error", msg); }
int count(Level level) { return g_counts[static_cast<int>(level)]; }
void set_quiet(bool quiet) { g_quiet = quiet; }

}  // namespace platform::log
