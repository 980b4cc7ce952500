// The desk's life budget and the end of a shift, on the fixture map
// shift_desk (one anomaly, cam1/thing, on camera 1).
#include <gtest/gtest.h>

#include "ShiftHarness.hpp"
#include "game/ui/CButton.hpp"

namespace {

// The long delay keeps the map from bringing anomalies of its own, so the tests alone decide when
// the maximum of one is reached.
const test::Rules ONE_ALLOWED = {{"max_anomalies_active", 1}, {"anomaly_delay", test::NO_MALFUNCTIONS}};

// One frame of `seconds`: a slow frame holds several fixed-rate ticks.
void long_frame(test::Shift& shift, double seconds) {
    // Input opens its frame before the step, and the whole time goes into a single step instead of
    // several frames.
    shift.program().program().input().begin_frame();
    shift.program().program().step(seconds);
}

}  // namespace

TEST(LifeBudget, DrainsOneATickAtTheMaximumAndAFixWhileFullKeepsItFull) {
    test::Shift shift("shift_desk", ONE_ALLOWED);
    auto& screen = shift.screen();
    const int full = static_cast<int>(screen.LIFE_TIME_MAX);
    EXPECT_EQ(full, 14400);
    shift.seconds(1.0);
    EXPECT_EQ(screen.LIFE_TIME, full) << "nothing active, nothing drains";
    shift.activate("cam1/thing");
    // One tick a frame and one point a tick: 14400 - 90 = 14310.
    shift.frames(90);
    EXPECT_EQ(screen.LIFE_TIME, full - 90);
    // Changed in the middle of the shift: one active of two allowed is below the maximum, so the
    // drain stops without a fix.
    shift.game().map_settings->change_setting("max_anomalies_active", 2);
    shift.frames(30);
    EXPECT_EQ(screen.LIFE_TIME, full - 90) << "below the maximum again";
    // Back to full before the report, so that whatever the fix adds would go past the maximum if
    // it were not held there.
    screen.LIFE_TIME = full;
    shift.show_camera(1);
    screen.report(shift.anomaly("cam1/thing").categories.at(0));
    shift.seconds(6.1);
    EXPECT_FALSE(shift.anomaly("cam1/thing").activated);
    EXPECT_EQ(screen.LIFE_TIME, full);
}

TEST(LifeBudget, TheLossIsCalledOnceEvenWhenOneFrameHoldsSeveralTicks) {
    test::Shift shift("shift_desk", ONE_ALLOWED);
    shift.activate("cam1/thing");
    shift.screen().LIFE_TIME = 2;
    // The budget goes 2, 1, 0 within this one frame, and the remaining three ticks must not call
    // the loss again.
    long_frame(shift, 5.0 / 60.0);  // five ticks: two drain it, three come after the loss
    EXPECT_EQ(shift.trace("shift_lost").size(), 1u);
    EXPECT_FALSE(shift.on_desk());
}

TEST(Desk, OnOneCameraBothButtonsShowItAgainWithTheSwitchFlash) {
    // key_order has a single camera, so a step either way wraps from 0 back to 0.
    test::Shift shift("key_order");
    auto& screen = shift.screen();
    auto* flash = dynamic_cast<platform::CanvasItem*>(screen.get_node("static_cam"));
    ASSERT_NE(flash, nullptr);
    for (const char* path : {"hud/CAnimator/left", "hud/CAnimator/right"}) {
        SCOPED_TRACE(path);
        auto* button = dynamic_cast<game::CButton*>(screen.get_node(path));
        ASSERT_NE(button, nullptr);
        // Lets the previous flash die out, so the full alpha after the press can only come from
        // that press.
        shift.seconds(1.0);
        EXPECT_EQ(flash->self_modulate.a, 0.0);
        const auto before = shift.trace("camera_switched camera=0").size();
        button->press();
        EXPECT_EQ(screen.selected_camera, 0);
        // The switch is counted although the camera index stays the same.
        EXPECT_EQ(shift.trace("camera_switched camera=0").size(), before + 1);
        EXPECT_EQ(flash->self_modulate.a, 1.0);
    }
}

TEST(Desk, ALossSwitchesAtTheEndOfTheFrameWithoutAFadeAndAWinCannotBeLostAfter) {
    {
        test::Shift shift("shift_desk");
        shift.seconds(1.0);
        // Counted beforehand, because fades from the start of the shift may already be in the
        // trace.
        const auto covers = shift.trace("fade_in").size();
        shift.screen().lose_game_by_anomaly();
        shift.frames();
        EXPECT_FALSE(shift.on_desk());
        EXPECT_EQ(shift.trace("fade_in").size(), covers) << "a loss switches without a fade";
        EXPECT_EQ(shift.game().storage.get("win_game"), platform::Variant(false));
        EXPECT_TRUE(shift.game().is_input_disabled());
    }
    {
        test::Shift shift("shift_desk");
        shift.seconds(1.0);  // uncovered
        shift.screen().win_game();
        // Five frames put the loss inside the fade to black, after the win is stored and before
        // the desk is left.
        shift.frames(5);
        shift.screen().lose_game_by_anomaly();  // a deadly map event during the fade after a win
        shift.frames();
        EXPECT_TRUE(shift.on_desk()) << "still fading to black";
        EXPECT_TRUE(shift.trace("shift_lost").empty());
        // The late loss leaves no trace and does not overwrite the stored win.
        EXPECT_EQ(shift.game().storage.get("win_game"), platform::Variant(true));
    }
}
