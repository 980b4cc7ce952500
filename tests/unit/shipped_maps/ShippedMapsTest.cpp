// The two maps the game ships with pass the map check without even a warning
// and load through the game's own loader without a logged error; and the map
// check itself reports each kind of fault of a deliberately broken map, once,
// and nothing more.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <sys/wait.h>

#include "game/anomaly/CAnomaly.hpp"
#include "game/anomaly/CAnomalySystem.hpp"
#include "game/content/LocationLoader.hpp"
#include "game/shift/TheGame.hpp"
#include "MapRoot.hpp"
#include "support/TestProgram.hpp"
#include "tools/MapCheck.hpp"

namespace {

namespace fs = std::filesystem;
using platform::log::Level;

const std::vector<std::string> SHIPPED_MAPS = {"russian_town", "cottage_in_hills"};

std::string lines(const std::vector<tools::MapProblem>& problems) {
    std::string out;
    for (const auto& p : problems) out += "  " + p.line() + "\n";
    return out;
}

TEST(ShippedMaps, PassTheMapCheck) {
    test::TempDir user;
    test::TestProgram prog(user.str());
    EXPECT_EQ(prog.game().location_loader->get_maps(), SHIPPED_MAPS);
    for (const auto& map : SHIPPED_MAPS) {
        const auto problems = tools::MapCheck(map).run();  // a warning is a fault of a shipped map too
        EXPECT_TRUE(problems.empty()) << map << ":\n" << lines(problems);
    }
}

// A shift on the map, as far as its game screen showing the first camera; null if it never comes.
game::TheGame* start_shift(test::TestProgram& prog, const std::string& map) {
    auto& loader = *prog.game().location_loader;
    bool loaded = false;
    loader.map_loaded.connect([&] { loaded = true; });
    loader.current_location = map;
    loader.start_game();
    for (int i = 0; i < 600 && !loaded; ++i) prog.frames();
    if (!loaded) return nullptr;
    prog.frames(120);  // the hand-over to the game screen and its first camera
    return prog.game().anomaly_system->game();
}

// Loads the map as a shift does, shows every camera and puts every anomaly
// through each of its states and animation frames: the game's own lookups log
// an error for any key the map lacks.
TEST(ShippedMaps, LoadWithoutErrors) {
    for (const auto& map : SHIPPED_MAPS) {
        SCOPED_TRACE(map);
        test::TempDir user;
        test::TestProgram prog(user.str());
        auto& loader = *prog.game().location_loader;
        const int errors = platform::log::count(Level::Error);
        game::TheGame* screen = start_shift(prog, map);
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(loader.get_camera_count(), 6);
        for (int cam = 0; cam < loader.get_camera_count(); ++cam) {
            EXPECT_NE(loader.get_camera_name(cam), "") << "camera " << cam;
            EXPECT_NE(loader.get_camera_name(cam), "no_text") << "camera " << cam;
            screen->switch_camera(+1);
            prog.frames(30);
        }
        int anomalies = 0;
        for (const auto& [key, node] : loader.OBJECTS_DATA) {
            auto* a = dynamic_cast<game::CAnomaly*>(node.get());
            if (!a) continue;
            ++anomalies;
            for (const auto& state : a->_states.keys()) a->set_state(state);
            for (const auto& anim : a->_animations.keys())
                for (const auto& frame : a->_animations.get(anim).as_array()[1].as_array())
                    loader.get_texture(frame.to_string());
            a->set_state(a->_start_state);
        }
        EXPECT_GE(anomalies, 20);
        prog.frames(10);
        EXPECT_EQ(platform::log::count(Level::Error), errors);
    }
}

// What a player sees in these states may fairly be reported as either category: a report
// of each, sent from the anomaly's camera, finds it.
TEST(ShippedMaps, FiguresAreFoundAsWhatTheyAre) {
    struct Case {
        const char *map, *object, *state, *category;
    };
    const Case cases[] = {
        {"russian_town", "cam4/30_doll", "doll", "appeared"},  // a doll with a face turns its head
        {"russian_town", "cam4/30_doll", "doll", "intruder"},
        {"russian_town", "cam0/z_left", "rake", "moved"},  // the rake stands by itself in the yard
        {"russian_town", "cam0/z_left", "rake", "intruder"},
        {"russian_town", "cam3/10_door", "open", "changed"},  // pale fingers curl round the open door
        {"russian_town", "cam3/10_door", "open", "intruder"},
        {"russian_town", "cam1/11_window", "shadow", "changed"},  // a lit window with a figure in it
        {"russian_town", "cam1/11_window", "shadow", "intruder"},
        {"russian_town", "cam0/11_window", "watcher", "changed"},
        {"russian_town", "cam1/30_cat", "cat", "appeared"},  // a black cat with glowing eyes
        {"russian_town", "cam1/30_cat", "cat", "intruder"},
        {"russian_town", "cam1/80_lamp", "off", "changed"},  // the street lamp goes dark
        {"russian_town", "cam1/80_lamp", "off", "vanished"},
        {"cottage_in_hills", "cam0/10_door", "open", "intruder"},  // eyes in the dark hall
        {"cottage_in_hills", "cam2/10_boxes", "open", "changed"},  // a hand reaches out of the box
        {"cottage_in_hills", "cam2/10_boxes", "open", "intruder"},
        {"cottage_in_hills", "cam0/80_lantern", "off", "vanished"},
    };
    for (const char* map : {"russian_town", "cottage_in_hills"}) {
        test::TempDir user;
        test::TestProgram prog(user.str());
        ASSERT_NE(start_shift(prog, map), nullptr);
        auto& loader = *prog.game().location_loader;
        for (const Case& c : cases) {
            if (std::string(c.map) != map) continue;
            SCOPED_TRACE(std::string(map) + " " + c.object + " " + c.category);
            auto* a = dynamic_cast<game::CAnomaly*>(loader.OBJECTS_DATA.at(c.object).get());
            ASSERT_NE(a, nullptr);
            a->set_state(c.state);
            a->activated = true;
            EXPECT_TRUE(prog.game().anomaly_system->has_anomaly_by_category(c.category, a->camera_id));
            a->activated = false;
            a->set_state(a->_start_state);
        }
    }
}

// ---- the check itself, on a map with one fault of each kind

using test::picture;
using test::write;

class BrokenMap : public test::MapRoot {
protected:
    void SetUp() override {
        make_root("broken");
        const fs::path game_root = WATCHPOST_DATA_ROOT;
        const fs::path m = map_folder("broken");
        picture(m / "icon.png", 8, 8);
        picture(m / "textures/cam0/box.png", 100, 100);
        picture(m / "textures/cam0/glow.png", 50, 50, 0xffe0a060);
        write(m / "textures/readme.txt", "notes\n");
        // Links, even to a picture or folder of the same map, and FIFOs are ignored by the game.
        fs::create_symlink("box.png", m / "textures/cam0/linked.png");
        fs::create_directory_symlink("textures", m / "scripts");
        ASSERT_EQ(::mkfifo((m / "textures/cam0/pipe.png").c_str(), 0644), 0);
        // A PNG whose header is whole but whose picture is cut off.
        write(m / "textures/cam0/cut.png", platform::Image(64, 64, 0x804020ff).encode_png().substr(0, 60));
        fs::create_directories(m / "sounds");
        fs::copy_file(game_root / "src/sounds/blip1.ogg", m / "sounds/knock.ogg");
        const std::string init = "[init]\ntype=\"static\"\ncamera=0\n";
        write(m / "anomalies/cam0/bg.object",
              init + "camera_name=\"camera_name_russian_town_0\"\ntexture=\"cam0/box\"\n");
        write(m / "anomalies/cam0/glow.object", init + "texture=\"cam0/glow\"\ncaption_place=\"middle\"\n");
        write(m / "anomalies/cam0/edge.object", init + "texture=\"cam0/box\"\nposition=Vector2(1850.0, 10.0)\n");
        write(m / "anomalies/cam0/missing.object", init + "texture=\"cam0/nope\"\n");
        write(m / "anomalies/cam0/amb.object", "[init]\ntype=\"ambient\"\nsound=\"nope\"\n");
        write(m / "anomalies/cam0/bad_parse.object", "[init]\ncamera=\n");
        write(m / "anomalies/cam2/name.object", "[init]\ncamera=2\ncamera_name=\"no_such_text\"\n");
        write(m / "anomalies/cam2/a.object",
              "[init]\ntype=\"anomaly\"\ncamera=2\n[settings]\nstates={\n"
              "  \"idle\": [],\n"
              "  \"odd\": [\"appeared\"],\n"
              "  \"typo\": [[\"apeared\"], [\"cam0/box\"]],\n"
              "  \"ok\": [[\"appeared\"], [\"cam0/box\"]]\n}\n"
              "actions={\"on_init\": [\n"
              "  {\"add_animation\": [\"blink\", [\"ok\", [\"cam0/box\", \"cam0/box\"], [0.5]]]},\n"
              "  {\"wiggle\": []}\n]}\n"
              "shows_figure=[\"ok\", \"idle\"]\n"
              "[sound_loop]\nknock=true\n");
    }
};

TEST_F(BrokenMap, EveryFaultIsReportedOnce) {
    const std::string map = "src/maps/broken/";
    const std::string obj = map + "anomalies/";
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"src/maps/maps.ini", "\"map_broken\" has no text in language \"eng\""},
        {"src/maps/maps.ini", "\"map_broken\" has no text in language \"rus\""},
        {map + "textures/readme.txt", "is not a .png file"},
        {map + "textures/cam0/cut.png", "does not load as a PNG"},
        {map + "textures/cam0/linked.png", "is a symbolic link; the game ignores links in a map folder"},
        {map + "scripts", "is a symbolic link; the game ignores links in a map folder"},
        {map + "textures/cam0/pipe.png", "is not a regular file or folder; the game ignores it"},
        {obj + "cam0/edge.object", "texture \"cam0/box\" (100x100) at (1850, 10) reaches outside the 1920x1080"},
        {obj + "cam0/missing.object", "names texture \"cam0/nope\", which the map lacks"},
        {obj + "cam0/glow.object", "\"caption_place\" \"middle\" is neither \"top\" nor \"bottom\""},
        {obj + "cam0/amb.object", "names sound \"nope\", which the map lacks"},
        {obj + "cam0/bad_parse.object", "does not parse: line 2"},
        {obj + "cam2/name.object", "\"no_such_text\" has no text in language \"eng\""},
        {obj + "cam2/name.object", "\"no_such_text\" has no text in language \"rus\""},
        {obj + "cam2/a.object", "state \"odd\" [\"appeared\"] is neither [] nor [[categories], [keys]]"},
        {obj + "cam2/a.object", "state \"typo\" uses category \"apeared\", which src/config/anomalies.ini lacks"},
        {obj + "cam2/a.object", "state \"typo\" has no report category"},
        {obj + "cam2/a.object", "animation \"blink\" has 2 frames but 1 timing"},
        {obj + "cam2/a.object", "unknown operation \"wiggle\""},
        {obj + "cam2/a.object", "[sound_loop] names \"knock\", which no sound state of this anomaly plays"},
        {obj + "cam2/a.object", "\"shows_figure\" names \"idle\", which is no state this anomaly switches to"},
        {obj + "cam2/a.object", "warning: state \"ok\" shows a figure but refuses \"intruder\""},
        {obj + "cam0/glow.object", "warning: texture \"cam0/glow\" at (0, 0): its bottom edge is 100% translucent"},
        {obj + "cam0/glow.object", "warning: texture \"cam0/glow\" at (0, 0): its right edge is 100% translucent"},
        {obj, "camera 1 has no object file"},
        {obj, "camera 1 is named by no object file"},
        {"src/config/anomalies.ini", "category \"vanished\" is used by no anomaly"},
        {"src/config/anomalies.ini", "category \"moved\" is used by no anomaly"},
        {"src/config/anomalies.ini", "category \"changed\" is used by no anomaly"},
        {"src/config/anomalies.ini", "category \"sound\" is used by no anomaly"},
        {"src/config/anomalies.ini", "category \"intruder\" is used by no anomaly"},
    };
    test::TempDir user;
    test::TestProgram prog(user.str(), root_.string());
    const auto problems = tools::MapCheck("broken").run();
    for (const auto& [file, text] : expected) {
        int found = 0;
        for (const auto& p : problems)
            if (p.file == file && p.line().find(text) != std::string::npos) ++found;
        EXPECT_EQ(found, 1) << file << ": " << text << "\nreported:\n" << lines(problems);
    }
    EXPECT_EQ(problems.size(), expected.size()) << lines(problems);
}

TEST_F(BrokenMap, ToolPrintsOneLinePerProblemAndFails) {
    const std::string out = dir_.file("out.txt");
    const auto run = [&](const std::string& args) {
        const std::string cmd = std::string(WATCHPOST_CHECK_MAP) + " " + args + " >" + out + " 2>/dev/null";
        const int status = std::system(cmd.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    EXPECT_EQ(run((root_ / "src/maps/broken").string()), 1);
    std::ifstream in(out);
    int n = 0;
    for (std::string line; std::getline(in, line);) {
        EXPECT_NE(line.find(": "), std::string::npos) << line;
        ++n;
    }
    EXPECT_EQ(n, 31);
    EXPECT_EQ(run("--data-root " + std::string(WATCHPOST_DATA_ROOT)), 0);
    EXPECT_EQ(run("--data-root " + root_.string() + " no_such_map"), 1);
    EXPECT_EQ(run("--bogus"), 2);
}

}  // namespace
