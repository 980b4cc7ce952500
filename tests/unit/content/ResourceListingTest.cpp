// The folder listings of the resource catalogue over one small textures folder
// that holds every kind of entry the map loader can meet.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <set>

#include "game/content/EngineResourceLoader.hpp"
#include "platform/core/Log.hpp"
#include "support/TestProgram.hpp"

namespace {

using Names = std::vector<std::string>;

// A data root with a map's textures folder and a popup folder:
//   textures/: a.png, notes.txt, lamp.night.png, s.luac, e.png.import, .x.png,
//              .hidden/c.png, cam0/b.png, cam0/deep/d.png, cam0/deep/t.luac, x.png/inner.ogg
//   src/packed_menus/: report_menu.layout, lamp.night.layout, .keep
void make_data_root(const std::string& root) {
    const std::filesystem::path r(root);
    for (const char* dir : {"textures/.hidden", "textures/cam0/deep", "textures/x.png", "src/packed_menus"})
        std::filesystem::create_directories(r / dir);
    for (const char* file : {"a.png", "notes.txt", "lamp.night.png", "s.luac", "e.png.import", ".x.png",
                             ".hidden/c.png", "cam0/b.png", "cam0/deep/d.png", "cam0/deep/t.luac", "x.png/inner.ogg"})
        std::ofstream(r / "textures" / file) << "x";
    for (const char* file : {"report_menu.layout", "lamp.night.layout", ".keep"})
        std::ofstream(r / "src/packed_menus" / file) << "x";
}

struct Listing : ::testing::Test {
    void SetUp() override {
        make_data_root(data.str());
        program = std::make_unique<test::TestProgram>(user.str(), data.str());
    }
    game::EngineResourceLoader& catalogue(bool releasef) {
        program->program().os().set_features(releasef ? std::set<std::string>{"releasef"} : std::set<std::string>{});
        return *program->game().resource_loader;
    }
    test::TempDir data, user;
    std::unique_ptr<test::TestProgram> program;
};

TEST_F(Listing, RecursiveListingGivesResourceKeys) {
    struct Case {
        const char* path;
        const char* erase_path;
        const char* ext;
        bool releasef;
        Names keys;
    };
    // Listing order is by name. A matching folder (x.png) is listed, not entered; hidden
    // entries are neither; a compiled script matches any extension.
    const Names png = {"a", "cam0/b", "cam0/deep/d", "cam0/deep/t", "lamp", "s", "x"};
    const Case cases[] = {
        {"textures", "textures", ".png", false, png},
        {"textures/", "textures/", ".png", false, png},
        {"textures/", "textures", ".png", false, png},
        {"textures", "textures/", ".png", false, png},
        {"textures", "textures", ".png", true, {"a", "cam0/b", "cam0/deep/d", "cam0/deep/t", "e", "lamp", "s", "x"}},
        // x.png does not match ".ogg", so it is entered and its name, dot and all, is a folder of the key.
        {"textures", "textures", ".ogg", false, {"cam0/deep/t", "s", "x.png/inner"}},
        {"textures", "textures", ".ogg", true, {"cam0/deep/t", "e", "s", "x.png/inner"}},
        {"textures", "textures", ".import", false, {"cam0/deep/t", "e", "s"}},
        // Below the folder the keys are relative to, with or without the slash.
        {"textures/cam0", "textures", ".png", false, {"cam0/b", "cam0/deep/d", "cam0/deep/t"}},
        {"textures/cam0/", "textures/", ".png", false, {"cam0/b", "cam0/deep/d", "cam0/deep/t"}},
        {"textures/no_such_folder", "textures", ".png", false, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(catalogue(c.releasef).all_files_in_folder(c.path, c.erase_path, c.ext), c.keys)
            << c.path << " below " << c.erase_path << " for " << c.ext << (c.releasef ? " releasef" : "");
    }
}

// A name that is not UTF-8 would become a key the game writes into its records: the file
// or folder is left out, with one warning.
TEST_F(Listing, ANameThatIsNotUtf8IsLeftOutWithOneWarning) {
    const std::filesystem::path textures = std::filesystem::path(data.str()) / "textures";
    for (const char* name : {"bad\xff.png", "cut\xe2\x82.png", "folder\xc0\xaf"}) {
        const std::filesystem::path entry = textures / "cam0" / name;
        if (std::string(name).ends_with(".png"))
            std::ofstream(entry) << "x";
        else
            std::filesystem::create_directories(entry / "inner.png");
        const int warnings = platform::log::count(platform::log::Level::Warning);
        EXPECT_EQ(catalogue(false).all_files_in_folder("textures/cam0", "textures", ".png"),
                  (Names{"cam0/b", "cam0/deep/d", "cam0/deep/t"}))
            << name;
        EXPECT_EQ(platform::log::count(platform::log::Level::Warning), warnings + 1) << name;
        std::filesystem::remove_all(entry);
    }
}

TEST_F(Listing, FolderListingNamesEveryVisibleEntry) {
    auto& cat = catalogue(false);
    EXPECT_EQ(cat.files_in_folder("textures"),
              (Names{"a.png", "cam0", "e.png.import", "lamp.night.png", "notes.txt", "s.luac", "x.png"}));
    EXPECT_EQ(cat.files_in_folder("textures/", true), (Names{"a", "cam0", "e", "lamp", "notes", "s", "x"}));
    EXPECT_EQ(cat.files_in_folder("textures/no_such_folder"), Names{});
}

TEST_F(Listing, CatalogueTakesEveryVisibleEntryUnderItsShortName) {
    std::vector<std::string> menus;
    for (const auto& [name, path] : catalogue(false).loaded_menus) menus.push_back(name + "=" + path);
    // The inner dot shortens the name, so "lamp" stands for a file that is not there.
    EXPECT_EQ(menus, (Names{"lamp=src/packed_menus/lamp.layout", "report_menu=src/packed_menus/report_menu.layout"}));
}

TEST(Catalogue, EachPackedInstanceIsANewTree) {
    test::TempDir user;
    test::TestProgram p(user.str());
    auto& cat = *p.game().resource_loader;
    auto first = cat.inst_packed("pm_keybind"), second = cat.inst_packed("pm_keybind");
    ASSERT_TRUE(first && second);
    EXPECT_NE(first.get(), second.get());
    EXPECT_EQ(first->child_count(), second->child_count());
    EXPECT_EQ(cat.inst_packed("no_such_layout"), nullptr);
}

}  // namespace
