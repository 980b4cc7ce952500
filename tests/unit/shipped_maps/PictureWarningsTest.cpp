// The map check's warnings about what a player can see of an anomaly: a change
// hidden under the HUD of the game screen (as its layout places it), a change
// too small to see at a glance, an anomaly that can never activate. One map,
// one anomaly per case, and each case's warning (or none) in a table.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "MapRoot.hpp"
#include "support/TestProgram.hpp"
#include "tools/HudAreas.hpp"
#include "tools/MapCheck.hpp"

namespace {

namespace fs = std::filesystem;
using test::Block;
using test::picture;
using test::write;

struct Case {
    const char* key;      // the object key below anomalies/ (the camera folder gives the camera)
    const char* states;   // the body of "states"
    const char* extra;    // more [settings] lines
    const char* warning;  // a part of the one warning expected, or "" for none
};

// Camera 0 is named "Vegetable garden", camera 1 "Shed" ("Сарай" in Russian): the camera-name
// label at the top left is wide on camera 0 and narrow on camera 1. The HUD of the game's
// layout: "<" (40, 960, 150x84), ">" (210, 960, 150x84), Report (1560, 960, 330x84),
// Menu (1660, 30, 230x70).
const std::vector<Case> CASES = {
    // 90 of the block's 100 columns and 80 of its rows lie under "<" and ">": 72% of the change.
    {"cam0/under_buttons", R"("none": [], "there": [["appeared"], ["cam0/block_200x100"]])", "", "72% of what changes lies under the HUD (\"left\", \"right\")"},
    // 24% of the block lies under Report: below the share that warns; 27% warns.
    {"cam0/edge_24", R"("none": [], "there": [["appeared"], ["cam0/block_400x100"]])", "", ""},
    {"cam0/edge_27", R"("none": [], "there": [["appeared"], ["cam0/block_400x100"]])", "", "27% of what changes lies under the HUD (\"report\")"},
    // A big thing moves from a clear place to under Report: of all that changes only 9% is
    // hidden, but 84% of where it now stands.
    {"cam0/moved_under", R"("here": [[], ["cam0/big_here"]], "moved": [["moved"], ["cam0/big_moved"]])", "",
     "84% of what it shows lies under the HUD (\"report\")"},
    // Under the long name of camera 0; the same place on camera 1 is clear of its short name.
    {"cam0/under_name", R"("none": [], "there": [["intruder"], ["cam0/block_150x50"]])", "", "(\"camera_name\")"},
    {"cam1/beside_name", R"("none": [], "there": [["intruder"], ["cam1/block_150x50"]])", "", ""},
    // Sizes: 60x60 is too small, 64x64 just enough, 400x20 too thin for all its 8000 pixels.
    {"cam1/small", R"("none": [], "there": [["appeared"], ["cam1/block_60x60"]])", "", "changes 3600 pixels in 60x60"},
    {"cam1/square", R"("none": [], "there": [["appeared"], ["cam1/block_64x64"]])", "", ""},
    {"cam1/thin", R"("none": [], "there": [["appeared"], ["cam1/block_400x20"]])", "", "changes 8000 pixels in 400x20"},
    // A state that shows what the start state shows changes nothing at all.
    {"cam1/same", R"("idle": [[], ["cam1/block_64x64"]], "same": [["changed"], ["cam1/block_64x64"]])", "", "changes 0 pixels"},
    {"cam1/vanish", R"("idle": [[], ["cam1/block_64x64"]], "gone": [["vanished"], []])", "", ""},
    {"cam1/single", R"("idle": [[], ["cam1/block_64x64"]])", "", "has only its start state \"idle\", so it never activates"},
    // A sound changes no picture, so its empty start and its state are no small change.
    {"cam1/sound", R"("quiet": [], "knock": [["sound"], ["knock"]])", "", ""},
    // The state's own picture is clear of the HUD; its animation's frame is under Report.
    // The frame is small, but only a state's own picture must be large.
    {"cam1/frame_under", R"("none": [], "there": [["appeared"], ["cam1/block_64x64"]])",
     R"(actions={"on_init": [{"add_animation": ["go", ["there", ["cam1/frame_under_report"], [1.0]]]}]})",
     "animation \"go\" frame 1 (\"cam1/frame_under_report\"): 100% of what changes lies under the HUD (\"report\")"},
};

// Where each case's anomaly stands.
const std::vector<std::pair<std::string, std::string>> POSITIONS = {
    {"cam0/under_buttons", "100.0, 940.0"}, {"cam0/edge_24", "1400.0, 900.0"},  {"cam0/edge_27", "1400.0, 905.0"},
    {"cam0/moved_under", "1000.0, 150.0"},  {"cam0/under_name", "250.0, 36.0"}, {"cam1/beside_name", "250.0, 36.0"},
    {"cam1/frame_under", "900.0, 300.0"},
};

class PictureWarnings : public test::MapRoot {
protected:
    void SetUp() override {
        make_root("pictures", "map_russian_town");
        const fs::path m = map_folder("pictures");
        picture(m / "icon.png", 8, 8);
        for (const char* cam : {"cam0", "cam1"}) {
            const fs::path t = m / "textures" / cam;
            picture(t / "bg.png", 8, 8);
            picture(t / "block_200x100.png", 200, 100);
            picture(t / "block_400x100.png", 400, 100);
            picture(t / "block_150x50.png", 150, 50);
            picture(t / "block_60x60.png", 60, 60);
            picture(t / "block_64x64.png", 64, 64);
            picture(t / "block_400x20.png", 400, 20);
        }
        // Both 900x900 at (1000, 150): a 400x400 block at the top left, or a 200x100 one at
        // (1600, 950) on the picture, 84 of its rows under Report.
        picture(m / "textures/cam0/big_here.png", 900, 900, 0x804020ff, {{0, 0, 400, 400}});
        picture(m / "textures/cam0/big_moved.png", 900, 900, 0x804020ff, {{600, 800, 200, 100}});
        // At (900, 300): a 50x50 block at (1600, 980) on the picture, wholly under Report.
        picture(m / "textures/cam1/frame_under_report.png", 760, 740, 0x804020ff, {{700, 680, 50, 50}});
        fs::create_directories(m / "sounds");
        fs::copy_file(fs::path(WATCHPOST_DATA_ROOT) / "src/sounds/blip1.ogg", m / "sounds/knock.ogg");
        for (int cam : {0, 1})
            write(m / ("anomalies/cam" + std::to_string(cam) + "/00_bg.object"),
                  "[init]\ncamera=" + std::to_string(cam) + "\ncamera_name=\"camera_name_russian_town_" +
                      std::to_string(cam == 0 ? 5 : 4) + "\"\ntexture=\"cam" + std::to_string(cam) + "/bg\"\n");
        for (const Case& c : CASES) {
            const std::string key = c.key;
            std::string position = "900.0, 500.0";
            for (const auto& [k, p] : POSITIONS)
                if (k == key) position = p;
            write(m / ("anomalies/" + key + ".object"),
                  "[init]\ntype=\"anomaly\"\ncamera=" + key.substr(3, 1) + "\nposition=Vector2(" + position +
                      ")\n[settings]\nstates={" + c.states + "}\n" + c.extra + "\n");
        }
    }
};

TEST_F(PictureWarnings, EachCaseWarnsAsItsTableSays) {
    test::TempDir user;
    test::TestProgram prog(user.str(), root_.string());
    const auto problems = tools::MapCheck("pictures").run();
    for (const auto& p : problems) EXPECT_TRUE(p.warning) << p.line();
    for (const Case& c : CASES) {
        const std::string file = std::string("src/maps/pictures/anomalies/") + c.key + ".object";
        std::vector<std::string> warnings;
        for (const auto& p : problems)
            if (p.file == file && p.message.find("has no caption") == std::string::npos) warnings.push_back(p.message);
        SCOPED_TRACE(c.key);
        if (!*c.warning) {
            EXPECT_TRUE(warnings.empty()) << warnings.front();
            continue;
        }
        ASSERT_EQ(warnings.size(), 1u) << (warnings.empty() ? "no warning" : warnings.front() + " ...");
        EXPECT_NE(warnings.front().find(c.warning), std::string::npos) << warnings.front();
    }
}

// The HUD's places come from the screen's layout: a button moved there moves its area, and
// the report's answer, which starts clear, covers nothing.
TEST_F(PictureWarnings, HudAreasFollowTheLayout) {
    const fs::path layout = root_ / "src/scenes";
    const fs::path game_scenes = fs::read_symlink(layout);
    fs::remove(layout);
    fs::create_directories(layout);
    for (const auto& e : fs::directory_iterator(game_scenes)) fs::copy(e.path(), layout / e.path().filename());
    std::ifstream in(layout / "the_game.layout");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string from = "[hud/CAnimator/left]\ntype=\"CButton\"\nposition=Vector2(40.0, 960.0)";
    ASSERT_NE(text.find(from), std::string::npos);
    text.replace(text.find(from), from.size(), "[hud/CAnimator/left]\ntype=\"CButton\"\nposition=Vector2(500.0, 400.0)");
    write(layout / "the_game.layout", text);

    test::TempDir user;
    test::TestProgram prog(user.str(), root_.string());
    std::vector<std::string> names;
    for (const auto& a : tools::HudAreas().areas({"Shed"})) {
        names.push_back(a.name);
        if (a.name == "left") {
            EXPECT_EQ(a.rect, platform::Rect2(500, 400, 150, 84));
        }
        if (a.name == "camera_name") {
            EXPECT_EQ(a.rect.position, platform::Vector2(33, 34));
        }
    }
    EXPECT_EQ(names, (std::vector<std::string>{"camera_name", "rec", "time", "left", "right", "back_to_menu", "pause", "report"}));
}

// The fixture's sound has no caption: a player without sound could not find it.
TEST_F(PictureWarnings, ASoundWithoutACaptionIsWarnedOfInEachLanguage) {
    test::TempDir user;
    test::TestProgram prog(user.str(), root_.string());
    std::vector<std::string> captions;
    for (const auto& p : tools::MapCheck("pictures").run())
        if (p.message.find("has no caption") != std::string::npos) captions.push_back(p.line());
    const std::string file = "src/maps/pictures/anomalies/cam1/sound.object: warning: state ";
    EXPECT_EQ(captions.size(), 2u);
    for (const char* lang : {"eng", "rus"})
        EXPECT_NE(std::find_if(captions.begin(), captions.end(),
                               [&](const std::string& l) {
                                   return l.rfind(file, 0) == 0 &&
                                          l.find(std::string("language \"") + lang + "\" (text key \"caption_pictures_knock\"") !=
                                              std::string::npos;
                               }),
                  captions.end())
            << lang;
}

}  // namespace

namespace {

// The captions' band shows on a camera where a sound plays, at the bottom or, where the
// camera's object files say so, at the top, as wide as that camera's captions. The map is
// russian_town's folder of the test's own, so that its wind has the game's caption.
class CaptionBand : public test::MapRoot {};

TEST_F(CaptionBand, AChangeUnderTheBandIsWarnedOfWhereTheBandStands) {
    make_root("russian_town");
    const fs::path m = map_folder("russian_town");
    picture(m / "icon.png", 8, 8);
    picture(m / "textures/bg.png", 8, 8);
    picture(m / "textures/block.png", 128, 64);
    fs::create_directories(m / "sounds/amb");
    fs::copy_file(fs::path(WATCHPOST_DATA_ROOT) / "src/sounds/blip1.ogg", m / "sounds/amb/wind.ogg");
    for (int cam : {0, 1, 2}) {
        const std::string c = std::to_string(cam);
        write(m / ("anomalies/cam" + c + "/00_bg.object"),
              "[init]\ncamera=" + c + "\ncamera_name=\"camera_name_russian_town_" + c + "\"\ntexture=\"bg\"\n" +
                  (cam == 1 ? "caption_place=\"top\"\n" : ""));
        if (cam < 2)
            write(m / ("anomalies/cam" + c + "/amb.object"),
                  "[init]\ntype=\"ambient\"\ncamera=" + c + "\nsound=\"amb/wind\"\n");
    }
    test::TempDir user;
    test::TestProgram prog(user.str(), root_.string());
    tools::HudAreas hud;
    const platform::Rect2 bottom = hud.caption_band(false, {"[wind]", "[ветер]"}).rect;
    const platform::Rect2 top = hud.caption_band(true, {"[wind]", "[ветер]"}).rect;
    ASSERT_TRUE(bottom.has_area());
    EXPECT_LT(bottom.size.x, 400) << "the band is as wide as its captions, not the layout's 1200";
    EXPECT_EQ(top.size, bottom.size);
    EXPECT_LT(top.position.y, 200);
    EXPECT_GT(bottom.position.y, 700);

    struct Place {
        const char* key;
        const platform::Rect2& band;  // the block stands in its middle
        bool warns;
    };
    const Place places[] = {
        {"cam0/at_bottom", bottom, true}, {"cam0/at_top", top, false},       // captions at the bottom
        {"cam1/at_bottom", bottom, false}, {"cam1/at_top", top, true},       // captions at the top
        {"cam2/at_bottom", bottom, false},                                   // nothing heard: no captions
    };
    for (const Place& p : places) {
        const std::string key = p.key;
        const platform::Vector2 at = p.band.position + p.band.size * 0.5 - platform::Vector2(64, 32);
        write(m / ("anomalies/" + key + ".object"),
              "[init]\ntype=\"anomaly\"\ncamera=" + key.substr(3, 1) + "\nposition=Vector2(" +
                  std::to_string(at.x) + ", " + std::to_string(at.y) +
                  ")\n[settings]\nstates={\"none\": [], \"there\": [[\"appeared\"], [\"block\"]]}\n");
    }
    const auto problems = tools::MapCheck("russian_town").run();
    for (const Place& p : places) {
        SCOPED_TRACE(p.key);
        std::vector<std::string> warnings;
        for (const auto& w : problems)
            if (w.file == std::string("src/maps/russian_town/anomalies/") + p.key + ".object")
                warnings.push_back(w.line());
        if (!p.warns) {
            EXPECT_TRUE(warnings.empty()) << warnings.front();
            continue;
        }
        ASSERT_EQ(warnings.size(), 1u) << (warnings.empty() ? "no warning" : warnings.front() + " ...");
        EXPECT_NE(warnings.front().find("lies under the HUD (\"caption\")"), std::string::npos) << warnings.front();
        EXPECT_NE(warnings.front().find("\"caption_place\""), std::string::npos) << warnings.front();
    }
}

}  // namespace
