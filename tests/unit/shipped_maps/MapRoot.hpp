#pragma once
// The map-check tests' own data root: everything shared with the game's data
// root (config, texts, layouts, fonts) but the map list and the map folders,
// which each test writes, with its files and pictures made on the fly.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/resources/Image.hpp"
#include "support/TestProgram.hpp"

namespace test {

inline void write(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << text;
}

/// A block of a picture: its top-left corner and size, in pixels.
struct Block {
    int x, y, w, h;
};

/// A w x h picture of one colour, or clear but for the given blocks of that colour.
inline void picture(const std::filesystem::path& path, int w, int h, std::uint32_t rgba = 0x804020ff,
                    const std::vector<Block>& blocks = {}) {
    std::filesystem::create_directories(path.parent_path());
    platform::Image image(w, h, blocks.empty() ? rgba : 0);
    const std::uint8_t bytes[4] = {std::uint8_t(rgba >> 24), std::uint8_t(rgba >> 16), std::uint8_t(rgba >> 8),
                                   std::uint8_t(rgba)};
    for (const Block& b : blocks)
        for (int y = b.y; y < b.y + b.h; ++y)
            for (int x = b.x; x < b.x + b.w; ++x)
                for (int c = 0; c < 4; ++c) image.rgba[(std::size_t(y) * w + x) * 4 + c] = bytes[c];
    ASSERT_TRUE(image.save_png(path.string()));
}

class MapRoot : public ::testing::Test {
protected:
    /// Links the game's data root but its maps, and lists one map, `id`, in a folder of that
    /// name, whose name is the text of `name_key` (default "map_<id>").
    void make_root(const std::string& id, std::string name_key = "") {
        if (name_key.empty()) name_key = "map_" + id;
        const std::filesystem::path game_root = WATCHPOST_DATA_ROOT;
        std::filesystem::create_directories(root_ / "src");
        std::filesystem::create_directory_symlink(game_root / "engine", root_ / "engine");
        std::filesystem::create_symlink(game_root / "project.ini", root_ / "project.ini");
        for (const auto& e : std::filesystem::directory_iterator(game_root / "src"))
            if (e.path().filename() != "maps")
                std::filesystem::create_directory_symlink(e.path(), root_ / "src" / e.path().filename());
        write(root_ / "src/maps/maps.ini",
              "[including]\n" + id + "=\"" + id + "\"\n[names]\n" + id + "=\"" + name_key + "\"\n");
    }
    std::filesystem::path map_folder(const std::string& id) const { return root_ / "src/maps" / id; }

    TempDir dir_;
    std::filesystem::path root_ = std::filesystem::path(dir_.str()) / "data";
};

}  // namespace test
