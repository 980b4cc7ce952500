/*
 * Writes events as text lines to one file and passes them to an optional observer. open and close
 * set g_file, which turns writing on and off; event and event_word put the number last given to
 * set_frame before each line.
 */
#include "platform/core/Trace.hpp"

#include <cstdio>

namespace platform::trace {
namespace {
std::FILE* g_file = nullptr;
std::uint64_t g_frame = 0;
Observer g_observer;

std::string format_value(const std::string& v) {
    // An empty value is quoted too, so it shows as "" after the equals sign.
    bool plain = !v.empty();
    for (char c : v)
        if (c == ' ' || c == '"' || c == '=' || c == '\n' || c == '\t') plain = false;
    if (plain) return v;
    std::string out = "\"";
    for (char c : v) {
        if (c == '"' || c == '\\') out += '\\';
        if (c == '\n') {
            out += "\\n";
            continue;
        }
        out += c;
    }
    return out + "\"";
}

void write_line(const std::string& line) {
    if (!g_file) return;
    std::fputs(line.c_str(), g_file);
    std::fputc('\n', g_file);
    std::fflush(g_file);
}
}  // namespace

bool open(const std::string& path) {
    close();
    g_file = std::fopen(path.c_str(), "w");
    return g_file != nullptr;
}

void close() {
    if (g_file) std::fclose(g_file);
    // Cleared so that a second close, or the one at the start of open, does not close the same
    // file twice.
    g_file = nullptr;
}

bool enabled() { return g_file != nullptr; }
void set_frame(std::uint64_t frame) { g_frame = frame; }

void set_observer(Observer observer) { g_observer = std::move(observer); }

void event(const std::string& name, std::initializer_list<Field> fields) {
    // Runs before the file check, so the observer gets events with no file open. The fields last
    // only for the call; an observer that keeps them must copy them.
    if (g_observer) g_observer(name, fields);
    if (!g_file) return;
    std::string line = std::to_string(g_frame) + " " + name;
    for (const auto& f : fields) line += " " + f.key + "=" + format_value(f.value);
    write_line(line);
}

void event_word(const std::string& name, const std::string& word) {
    if (!g_file) return;
    write_line(std::to_string(g_frame) + " " + name + " " + word);
}

}  // namespace platform::trace
