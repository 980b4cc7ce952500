// The config reader on any text (data, object, layout and save files all use it). It never
// faults, and a file it reads is written as text that reads back as the same sections, keys
// and values in the same order, and that is written the same way again.
#include "FuzzCheck.hpp"

namespace {

bool same_file(const platform::ConfigFile& a, const platform::ConfigFile& b) {
    if (a.get_sections() != b.get_sections()) return false;
    for (const std::string& section : a.get_sections())
        if (!fuzz::same_value(a.get_section(section), b.get_section(section))) return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    platform::ConfigFile read;
    if (!read.parse(fuzz::text_of(data, size), "input")) return 0;
    const std::string written = read.to_text();
    platform::ConfigFile again;
    platform::ConfigError err;
    if (!again.parse(written, "written", &err))
        fuzz::broken("the written file does not read back: " + err.to_string(), written);
    if (!same_file(read, again)) fuzz::broken("the written file reads back different", written);
    if (again.to_text() != written) fuzz::broken("the file is written differently the second time", again.to_text());
    return 0;
}
