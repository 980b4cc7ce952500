// A layout's text built into a node tree by the game's class registry, in a started program
// without a window. Building never faults: the tree comes whole or not at all. The layout is
// the file "fuzz.layout" of a data root whose src/ and engine/ are the game's own, so it may
// instance the game's packed layouts, and itself. Its parsed form, written as text, parses
// back to a layout that is written the same way.
#include <filesystem>
#include <fstream>

#include "FuzzCheck.hpp"
#include "platform/layout/LayoutLoader.hpp"
#include "support/TestProgram.hpp"

namespace {

struct Setting {
    test::TempDir user;
    test::TestProgram program{user.str()};
    test::TempDir root;
    Setting() {
        for (const char* part : {"src", "engine"})
            std::filesystem::create_directory_symlink(std::filesystem::path(WATCHPOST_DATA_ROOT) / part,
                                                      root.file(part));
    }
};

Setting& setting() {
    static Setting s;
    return s;
}

void check_written_form(const std::string& text) {
    platform::PackedLayout read;
    std::string error;
    if (!read.parse(text, "fuzz.layout", error)) return;
    const std::string written = read.to_text();
    platform::PackedLayout again;
    if (!again.parse(written, "written", error)) fuzz::broken("a written layout does not parse back: " + error, written);
    if (again.entries().size() != read.entries().size() || again.to_text() != written)
        fuzz::broken("a written layout parses back different", again.to_text());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    setting();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text = fuzz::text_of(data, size);
    std::ofstream(setting().root.file("fuzz.layout"), std::ios::binary | std::ios::trunc) << text;
    platform::LayoutLoader layouts(setting().root.str());
    std::unique_ptr<platform::Node> tree = layouts.instance("fuzz.layout");
    check_written_form(text);
    return 0;
}
