#pragma once
// Trace: one line per notable event, "FRAME EVENT key=value ...", for tests,
// benchmarks and map authors (--trace FILE). Values with spaces, quotes or
// "=" are written in double quotes. Lines are flushed as they go, so a run
// that crashes still leaves what happened. One observer in the program (the
// game's shift log) may see every event() as it is made, written to a file
// or not, so what it keeps is the trace line for line.
//
//   trace::event("camera_switched", {{"camera", 2}});

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>

namespace platform::trace {

/// One key=value field; numbers and booleans print as written in config files.
struct Field {
    std::string key;
    std::string value;
    Field(std::string k, std::string v) : key(std::move(k)), value(std::move(v)) {}
    Field(std::string k, const char* v) : key(std::move(k)), value(v) {}
    Field(std::string k, int v) : key(std::move(k)), value(std::to_string(v)) {}
    Field(std::string k, long v) : key(std::move(k)), value(std::to_string(v)) {}
    Field(std::string k, long long v) : key(std::move(k)), value(std::to_string(v)) {}
    Field(std::string k, unsigned long v) : key(std::move(k)), value(std::to_string(v)) {}
    Field(std::string k, bool v) : key(std::move(k)), value(v ? "true" : "false") {}
};

/// Sees each event() on the thread that makes it; event_word lines are not passed on.
using Observer = std::function<void(const std::string& name, std::initializer_list<Field> fields)>;
/// Makes observer the one that sees events (an empty one: none).
void set_observer(Observer observer);

/// Starts writing to path (truncating it); false when it cannot be opened.
bool open(const std::string& path);
void close();
bool enabled();
/// The frame number written at the start of each line.
void set_frame(std::uint64_t frame);
/// Writes one event line (nothing when tracing is off). A bare word (no fields) like
/// "banner show" is written as event "banner" with a word field: use event_word.
void event(const std::string& name, std::initializer_list<Field> fields = {});
/// Writes "FRAME name word", e.g. "12 banner show".
void event_word(const std::string& name, const std::string& word);

}  // namespace platform::trace
