// The map loader on fixture maps: camera count, object order, camera names,
// the staged messages and their timing, and a second start of the same map.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "ShiftHarness.hpp"
#include "game/audio/CSound.hpp"
#include "game/content/ObjectBudget.hpp"
#include "platform/nodes/Sprite.hpp"

namespace {

std::vector<std::string> child_names(const platform::Node* n) {
    std::vector<std::string> out;
    for (const auto& c : n->children()) out.push_back(c->name());
    return out;
}

}  // namespace

TEST(LocationLoader, CamerasZeroOneAndThreeMakeFourWithCameraTwoEmpty) {
    test::Shift shift("cameras_0_1_3");
    auto& loader = shift.loader();
    EXPECT_EQ(loader.get_camera_count(), 4);
    EXPECT_EQ(shift.screen().camera_count, 4);

    platform::Node* map = shift.screen().the_map;
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->name(), "the_map");
    EXPECT_EQ(child_names(map), (std::vector<std::string>{"cam_0", "cam_1", "cam_2", "cam_3"}));
    EXPECT_EQ(loader.get_camera(2)->child_count(), 0u);
    EXPECT_EQ(child_names(loader.get_camera(1)), (std::vector<std::string>{"amb_silent", "on_cam1", "on_cam1_z"}));

    // An object file that does not parse counts as empty: a bare static sprite on camera 0,
    // whatever camera its broken text names.
    auto* broken = loader.get_object_in_objects_data("broken");
    ASSERT_NE(broken, nullptr);
    EXPECT_EQ(broken->parent(), loader.get_camera(0));
    EXPECT_EQ(broken->class_name(), std::string("Sprite"));
    EXPECT_EQ(dynamic_cast<platform::Sprite*>(broken)->texture, nullptr);

    // "self_modulate" darkens the sprite's own picture, not its children.
    auto* dim = dynamic_cast<platform::Sprite*>(loader.get_object_in_objects_data("on_cam0"));
    ASSERT_NE(dim, nullptr);
    EXPECT_EQ(dim->self_modulate, platform::Color(0.5, 0.5, 0.5, 1));
    EXPECT_EQ(dim->modulate, platform::Color(1, 1, 1, 1));

    // A camera index far out of range (a typo) makes no cameras; its object goes on camera 0.
    auto* typo = loader.get_object_in_objects_data("typo");
    ASSERT_NE(typo, nullptr);
    EXPECT_EQ(typo->parent(), loader.get_camera(0));

    // An ambient object without a sound stays silent through every camera switch.
    auto* silent = dynamic_cast<game::CSound*>(loader.get_object_in_objects_data("amb_silent"));
    ASSERT_NE(silent, nullptr);
    EXPECT_EQ(silent->camera_id, 1);
    EXPECT_EQ(silent->bus(), "Ambient");

    // An object file holding only [init] camera=3: a static sprite without image at (0, 0).
    auto* bare = dynamic_cast<platform::Sprite*>(loader.get_object_in_objects_data("on_cam3"));
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(bare->parent(), loader.get_camera(3));
    EXPECT_EQ(bare->texture, nullptr);
    EXPECT_EQ(bare->position, platform::Vector2(0, 0));

    // Of two objects naming camera 1, the one whose key sorts last names it; unnamed cameras give "".
    EXPECT_EQ(loader.get_camera_name(1), "Gate");
    EXPECT_EQ(loader.get_camera_name(0), "");
    EXPECT_EQ(loader.get_camera_name(2), "");

    // Captions go at the top of camera 0 ("middle", a later file's slip, is logged and changes
    // nothing); of camera 1's two files the later says bottom; camera 3's says nothing.
    for (int cam : {0, 1, 2, 3}) EXPECT_EQ(loader.captions_on_top(cam), cam == 0) << "camera " << cam;

    // The desk steps through the empty camera too, and wraps both ways.
    auto& screen = shift.screen();
    EXPECT_EQ(screen.selected_camera, 0);
    EXPECT_TRUE(loader.get_camera(0)->visible);
    screen.switch_camera(-1);
    EXPECT_EQ(screen.selected_camera, 3);
    for (int expect : {0, 1, 2}) {
        screen.switch_camera(+1);
        EXPECT_EQ(screen.selected_camera, expect);
    }
    for (int i = 0; i < 4; ++i) EXPECT_EQ(loader.get_camera(i)->visible, i == 2) << "camera " << i;
    screen.switch_camera(-1);
    EXPECT_FALSE(silent->is_playing());
}

TEST(LocationLoader, ObjectsAreCreatedInByteOrderOfTheirKeys) {
    test::Shift shift("key_order");
    // "Z" (0x5A) sorts before "a" (0x61): cam0/b is added last and drawn on top.
    EXPECT_EQ(child_names(shift.loader().get_camera(0)), (std::vector<std::string>{"cam0/Z", "cam0/a", "cam0/b"}));
    EXPECT_EQ(shift.loader().get_camera_count(), 1);
}

TEST(LocationLoader, MessagesComeAtTheirStagesAndTheMapAtTheEnd) {
    test::Shift shift("key_order", {}, false);
    struct Heard {
        std::string text;
        double at;
    };
    std::vector<Heard> heard;
    double loaded_at = -1;
    auto& loader = shift.loader();
    const double t0 = shift.now();
    loader.on_message.connect([&](std::string text) { heard.push_back({text, shift.now() - t0}); });
    loader.map_loaded.connect([&] { loaded_at = shift.now() - t0; });
    shift.start();

    const std::vector<std::string> texts = {"textures loading...", "sounds loading...", "anomalies loading...",
                                            "scripts loading...", "..."};
    ASSERT_EQ(heard.size(), texts.size());
    const double frame = 1.0 / 60.0, eps = 1e-6;
    for (std::size_t i = 0; i < texts.size(); ++i) EXPECT_EQ(heard[i].text, texts[i]);
    EXPECT_GE(heard[0].at, 0.5 - eps);
    EXPECT_LE(heard[0].at, 0.5 + frame + eps);
    for (std::size_t i = 1; i < heard.size(); ++i) {
        const double stage = heard[i].at - heard[i - 1].at;
        EXPECT_GE(stage, 0.3 - eps) << heard[i - 1].text;
        EXPECT_LE(stage, 0.3 + 2 * frame + eps) << heard[i - 1].text;
    }
    EXPECT_DOUBLE_EQ(loaded_at, heard.back().at);
}

TEST(LocationLoader, PlayingAgainGivesFreshObjectsAndZeroedCounters) {
    test::Shift shift("shift_desk", {{"anomaly_delay", test::NO_MALFUNCTIONS}});
    shift.activate("cam1/thing");
    EXPECT_EQ(shift.system().anomaly_count_final, 1);

    shift.start();
    game::CAnomaly& again = shift.anomaly("cam1/thing");
    EXPECT_FALSE(again.activated);
    EXPECT_EQ(again.current_state, "idle");
    EXPECT_EQ(again.state_count(), 3) << "a state used up in the last shift is back";
    EXPECT_EQ(shift.system().anomaly_count, 0);
    EXPECT_EQ(shift.system().anomaly_count_final, 0);
    EXPECT_EQ(shift.system().fixed_anomalies, 0);
    EXPECT_EQ(shift.screen().LIFE_TIME, static_cast<int>(shift.screen().LIFE_TIME_MAX));
}

TEST(LocationLoader, PicturesPastTheMapsBudgetAreLeftOutAndTheDeskComesUp) {
    // hostile_media: five 8000x8000 pictures (244 MiB each, decoded) beside two small ones;
    // the fifth would take the map past its budget. The bomb declares 16000x16000.
    test::Shift shift("hostile_media");
    auto& loader = shift.loader();
    for (const char* key : {"cam1/huge_1", "cam1/huge_2", "cam1/huge_3", "cam1/huge_4"}) {
        SCOPED_TRACE(key);
        auto kept = loader.get_texture(key);
        ASSERT_NE(kept, nullptr);
        EXPECT_EQ(kept->size(), platform::Vector2(8000, 8000));
    }
    for (const char* key : {"cam1/huge_5", "cam0/bomb"}) {
        SCOPED_TRACE(key);
        const int before = platform::log::count(platform::log::Level::Error);
        auto left_out = loader.get_texture(key);  // there, so no "has no texture" error
        ASSERT_NE(left_out, nullptr);
        EXPECT_TRUE(left_out->empty());
        EXPECT_EQ(platform::log::count(platform::log::Level::Error), before);
    }
}

// Object files are kept parsed for the whole shift: one past its cap is not read (it loads
// as an empty file), and those that would take the map past its budget are left out, each
// with one error; the desk comes up with the others.
TEST(LocationLoader, ObjectFilesPastTheirCapsAreLeftOutAndTheDeskComesUp) {
    test::TempDir root;
    const std::filesystem::path r = root.str();
    std::filesystem::copy(test::maps_root(), r, std::filesystem::copy_options::recursive);
    const std::filesystem::path map = r / "src/maps/object_bombs";
    std::filesystem::create_directories(map / "anomalies/cam0");
    std::filesystem::copy_file(r / "src/maps/shift_desk/icon.png", map / "icon.png");
    std::ofstream(r / "src/maps/maps.ini", std::ios::app) << "\n[including]\nobject_bombs=\"object_bombs\"\n";
    const std::string padding = "; " + std::string(60 << 10, 'x') + "\n";
    for (int i = 1; i <= 20; ++i) {
        const std::string n = (i < 10 ? "0" : "") + std::to_string(i);
        std::ofstream(map / ("anomalies/cam0/fat_" + n + ".object")) << padding << "[init]\ntype=\"static\"\n";
    }
    std::ofstream(map / "anomalies/cam0/over_cap.object")
        << "; " << std::string(game::ObjectBudget::FILE_BYTES, 'x') << "\n[init]\ncamera=1\n";

    const int errors = platform::log::count(platform::log::Level::Error);
    test::Shift shift("object_bombs", {}, true, root.str());
    // Seventeen files of 60 KiB fit the 1 MiB; the eighteenth would not.
    EXPECT_EQ(platform::log::count(platform::log::Level::Error), errors + 1 + 3);
    auto& loader = shift.loader();
    EXPECT_NE(loader.get_object_in_objects_data("cam0/fat_17"), nullptr);
    for (const char* left_out : {"cam0/fat_18", "cam0/fat_20"}) EXPECT_EQ(loader.get_object_in_objects_data(left_out), nullptr);
    // Not read, the file names no camera: its object is a bare sprite on camera 0.
    auto* over_cap = loader.get_object_in_objects_data("cam0/over_cap");
    ASSERT_NE(over_cap, nullptr);
    EXPECT_EQ(over_cap->parent(), loader.get_camera(0));
}
