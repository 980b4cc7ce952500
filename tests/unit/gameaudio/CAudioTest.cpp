/*
 * Checks that a bus volume set in one run holds in the next, and that losing the window's focus
 * silences the master bus only until it returns.
 */
#include <gtest/gtest.h>

#include "game/audio/CAudio.hpp"
#include "game/core/SaveStore.hpp"
#include "support/TestProgram.hpp"

TEST(CAudio, StoredVolumesApplyAtStartAndFocusMutesMasterUntilRefocus) {
    test::TempDir dir;
    {
        test::TestProgram p(dir.str());
        EXPECT_EQ(p.program().audio().get_bus_volume_db(0), 0.0);
        p.game().audio->set_bus_volume("Music", -14.0);
    }
    test::TestProgram p(dir.str());
    auto& server = p.program().audio();
    const int music = server.get_bus_index("Music");
    EXPECT_EQ(server.get_bus_volume_db(music), -14.0);
    p.game().audio->set_bus_volume("Master", -14.0);
    p.program().window_focus_changed(false);
    EXPECT_EQ(server.get_bus_volume_db(0), -80.0);
    p.program().window_focus_changed(true);
    EXPECT_EQ(server.get_bus_volume_db(0), -14.0);  // the player's master volume comes back
    // The mute stays out of the save, which still holds the player's own -14 and not -80.
    EXPECT_EQ(game::GameSaver().get_value("volume", "Master").to_real(), -14.0);
}
