/*
 * Checks that a volume row, its slider, the audio buses and the save file stay in step. Moving the
 * slider sets the bus level, rewrites the percent on the label and stores two values in the
 * "volume" section: the decibels under the bus name and the slider position under "s_" plus the
 * bus name. A program started later on the same folder takes its levels from there, so the restart
 * test builds two fixtures on one directory, and the test for bad positions writes them before its
 * program starts.
 */
#include <gtest/gtest.h>

#include "game/audio/CVolumeSlider.hpp"
#include "game/audio/VolumeRow.hpp"
#include "game/core/SaveStore.hpp"
#include "game/ui/CLabel.hpp"
#include "OptionsFixture.hpp"

namespace {

struct Volume : ::testing::Test {
    // Outlives the fixtures a test builds on it, so a second one finds what the first one saved.
    test::TempDir dir;

    // A row as a popup places it: instanced from its packed layout, title key and bus set.
    static game::VolumeRow* place_row(test::OptionsFixture& f, const std::string& bus) {
        auto node = f.g.get_packed("pm_volume_row");
        auto* row = dynamic_cast<game::VolumeRow*>(node.get());
        // Not ASSERT_NE: the fatal macros return void and cannot stand in a function that returns
        // a pointer. A failed cast is handed on as null.
        EXPECT_NE(row, nullptr);
        if (!row) return nullptr;
        row->keytext = "kb_cam_left";  // any title key: the label shows its text, then the percent
        row->bus_to_modify = bus;
        // The host takes ownership here, and row stays valid because only the owning pointer
        // moves. Title key and bus are set beforehand, so they are in place when the row joins the
        // running tree.
        f.host()->add_child(std::move(node));
        return row;
    }
    static double bus_db(test::OptionsFixture& f, const std::string& bus) {
        auto& server = f.p.program().audio();
        return server.get_bus_volume_db(server.get_bus_index(bus));
    }
    // The fallback 99.0 lies above the top of both scales, so it cannot match a value these tests
    // expect.
    static double stored(const std::string& key) { return game::GameSaver().get_value("volume", key).to_real(99.0); }
};

struct Position {
    double slider;
    double db;
    int percent;
};

}  // namespace

TEST_F(Volume, FirstRunEveryBusAtZeroAndEveryRowAtFullVolume) {
    test::OptionsFixture f(dir.str());
    for (const char* bus : {"Master", "SFX", "Music", "Ambient"}) {
        SCOPED_TRACE(bus);
        game::VolumeRow* row = place_row(f, bus);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->get_slider()->bus_to_modify, bus);
        EXPECT_EQ(row->get_slider()->value(), 0.0);
        EXPECT_EQ(row->get_label()->get_text(), "Previous camera100%");
        EXPECT_EQ(bus_db(f, bus), 0.0);
        EXPECT_EQ(stored(bus), 0.0);
    }
}

TEST_F(Volume, SliderPositionsGiveTheirDecibelsAndPercent) {
    // Each slider step is worth 0.028 dB, so -500 gives -14.0, but the lowest position drops to
    // -80 instead of -28. The percent is (position + 1000) / 10, rounded with halves going up:
    // -995 gives 0.5 and shows 1, -5 gives 99.5 and shows 100.
    const Position cases[] = {
        {-1000, -80.0, 0}, {-999, -27.972, 0}, {-995, -27.86, 1}, {-994, -27.832, 1},
        {-500, -14.0, 50}, {-5, -0.14, 100}, {0, 0.0, 100},
    };
    test::OptionsFixture f(dir.str());
    game::VolumeRow* row = place_row(f, "Music");
    ASSERT_NE(row, nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.slider);
        EXPECT_NEAR(game::CVolumeSlider::normalize_volume(c.slider), c.db, 1e-9);
        EXPECT_EQ(game::VolumeRow::percentage(c.slider), c.percent);
        row->get_slider()->set_value(c.slider);
        EXPECT_NEAR(bus_db(f, "Music"), c.db, 1e-9);
        EXPECT_EQ(row->get_label()->get_text(), "Previous camera" + std::to_string(c.percent) + "%");
        EXPECT_EQ(stored("s_Music"), c.slider);
        EXPECT_NEAR(stored("Music"), c.db, 1e-9);
    }
    EXPECT_EQ(bus_db(f, "Master"), 0.0);  // only the row's own bus moved
}

TEST_F(Volume, AStoredPositionIsAppliedAtTheNextStartAndShownByANewRow) {
    {
        // This program is gone before the next one starts, so the levels read below can only come
        // from the save file.
        test::OptionsFixture f(dir.str());
        place_row(f, "SFX")->get_slider()->set_value(-500);
        place_row(f, "Master")->get_slider()->set_value(-200);
    }
    test::OptionsFixture f(dir.str());
    EXPECT_NEAR(bus_db(f, "SFX"), -14.0, 1e-9);  // before any row exists
    EXPECT_NEAR(bus_db(f, "Master"), -5.6, 1e-9);
    // The row's slider first starts on the master bus; the row then hands it its own bus,
    // whose position it takes without writing the master's position into it.
    game::VolumeRow* row = place_row(f, "SFX");
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->get_slider()->value(), -500.0);
    EXPECT_EQ(row->get_label()->get_text(), "Previous camera50%");
    EXPECT_EQ(stored("s_SFX"), -500.0);
    EXPECT_EQ(stored("s_Master"), -200.0);
    EXPECT_NEAR(bus_db(f, "Master"), -5.6, 1e-9);
}

TEST_F(Volume, FocusLossMutesMasterAndRegainingItPlaysAtThePlayersVolume) {
    test::OptionsFixture f(dir.str());
    game::VolumeRow* row = place_row(f, "Master");
    row->get_slider()->set_value(-500);
    // The mute is for the bus alone: the player's level, -500 * 0.028 = -14, has to come back with
    // the focus and still be the stored one.
    f.p.program().window_focus_changed(false);
    EXPECT_EQ(bus_db(f, "Master"), -80.0);
    f.p.program().window_focus_changed(true);
    EXPECT_NEAR(bus_db(f, "Master"), -14.0, 1e-9);
    EXPECT_EQ(row->get_label()->get_text(), "Previous camera50%");
    EXPECT_NEAR(stored("Master"), -14.0, 1e-9);
}

TEST_F(Volume, AStoredPositionOutsideTheSliderGivesWayToFullVolumeWithOneWarning) {
    // Above the top, just below the bottom, a string and an array: range and type both count. SFX
    // can appear twice because each case has its own folder.
    const std::pair<const char*, platform::Variant> cases[] = {
        {"SFX", 200.0}, {"Music", -1000.5}, {"Ambient", "half"}, {"SFX", platform::Array{-500}}};
    for (const auto& [bus, bad] : cases) {
        SCOPED_TRACE(bus);
        test::TempDir user;
        {
            game::SaveStore s(user.str());
            s.save_value("volume", std::string("s_") + bus, bad);
            // A valid position, since the slider starts on the master bus and a bad one here could
            // add a second warning.
            s.save_value("volume", "s_Master", -500.0);
        }
        test::OptionsFixture f(user.str());
        testing::internal::CaptureStderr();
        game::VolumeRow* row = place_row(f, bus);
        const std::string log = testing::internal::GetCapturedStderr();
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->get_slider()->value(), 0.0);
        EXPECT_EQ(row->get_label()->get_text(), "Previous camera100%");
        EXPECT_EQ(stored(std::string("s_") + bus), 0.0);
        EXPECT_NE(log.find(std::string("[warning] save file: volume/s_") + bus + " is "), std::string::npos) << log;
        // The first and last match coincide when there is a single warning; the check above rules
        // out that both are npos.
        EXPECT_EQ(log.find("[warning]"), log.rfind("[warning]")) << log;
        EXPECT_EQ(stored("s_Master"), -500.0);  // the rest stays
        // Mended in the file: a row opened later finds nothing to say.
        testing::internal::CaptureStderr();
        place_row(f, bus);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    }
}
