// Camera malfunctions: where and when they come, one at a time, and what a
// fix gives back to the camera node and the camera view.
#include <gtest/gtest.h>

#include <set>

#include "ShiftHarness.hpp"
#include "game/anomaly/CAnomalyMalfunction.hpp"
#include "game/anomaly/MalfunctionOverlay.hpp"
#include "platform/nodes/ViewportDisplay.hpp"

namespace {

// Null when no node has that name or it is of another type, so callers check it before use.
platform::ViewportDisplay* camera_view(test::Shift& shift) {
    return dynamic_cast<platform::ViewportDisplay*>(shift.screen().find_child("camera_view"));
}

// Counts `n` itself and everything below it, at any depth; `n` must not be null.
int overlays_in(platform::Node* n) {
    int count = dynamic_cast<game::MalfunctionOverlay*>(n) ? 1 : 0;
    for (const auto& c : n->children()) count += overlays_in(c.get());
    return count;
}

// Whether the generator threw its dice on the tick just run: unthrown, they still match
// fresh dice of that tick.
bool rolled_this_tick(test::Shift& shift) {
    platform::Rng fresh = shift.system().tick_dice(game::CAnomalyMalfunction::ROLLER);
    return fresh.randi() != shift.system().MALFUNCTION->dice().randi();
}

}  // namespace

// With two cameras each tick would bring one at 21/3301 × 1/2, about 0.3%, so 20000 ticks without
// any would be no accident. With one camera the factor (n − 1)/n is 0.
TEST(CAnomalyMalfunction, NeverComesOnAOneCameraMap) {
    test::Shift shift("key_order", {{"anomaly_delay", 1}});
    for (int i = 0; i < 20000; ++i) shift.system().anomaly_tick();
    EXPECT_FALSE(shift.system().MALFUNCTION->active);
    EXPECT_EQ(shift.system().anomaly_count_final, 0);
}

TEST(CAnomalyMalfunction, FirstRollComesOnTickAnomalyDelay) {
    for (int delay : {1, 5}) {
        test::Shift shift("cameras_0_1_3", {{"anomaly_delay", delay}});
        auto& m = *shift.system().MALFUNCTION;
        EXPECT_EQ(m.cooldown, delay);
        // A roll seldom brings a malfunction, so the dice are watched and not `active`. With delay
        // 5, ticks 1 to 4 must leave them untouched and tick 5 must throw them.
        for (int tick = 1; tick <= delay; ++tick) {
            shift.system().anomaly_tick();
            EXPECT_EQ(rolled_this_tick(shift), tick == delay) << "delay " << delay << ", tick " << tick;
        }
    }
}

TEST(CAnomalyMalfunction, OnlyOneAtATimeAndNoRollsWhileItLasts) {
    test::Shift shift("cameras_0_1_3", {{"anomaly_delay", 1}});
    auto& m = *shift.system().MALFUNCTION;
    m.try_to_active(1);
    // Refused, as camera 1 already has one: the id and the count below stay at 1.
    m.try_to_active(3);
    EXPECT_EQ(m.get_camera_id(), 1);
    for (int i = 0; i < 5000; ++i) {
        shift.system().anomaly_tick();
        ASSERT_FALSE(rolled_this_tick(shift)) << "the generator rolled while a malfunction was on, tick " << i;
    }
    EXPECT_EQ(m.get_camera_id(), 1);
    EXPECT_EQ(shift.system().anomaly_count_final, 1);
    // A fix on the wrong camera returns false and leaves the malfunction on, or the next line
    // could not succeed.
    EXPECT_FALSE(shift.system().fix_malfunction_anomaly(3));
    EXPECT_TRUE(shift.system().fix_malfunction_anomaly(1));
    // The rest after a fix is 30 ticks, not the rule's `anomaly_delay` of 1.
    EXPECT_EQ(m.cooldown, 30);
    EXPECT_EQ(m.get_camera_id(), -1);
}

TEST(CAnomalyMalfunction, EveryTypeAndVariantIsUndoneByTheFix) {
    // The generator is kept quiet, so each malfunction here comes from `try_to_active`.
    test::Shift shift("cameras_0_1_3", {{"anomaly_delay", test::NO_MALFUNCTIONS}});
    auto& m = *shift.system().MALFUNCTION;
    auto& screen = shift.screen();
    platform::ViewportDisplay* view = camera_view(shift);
    ASSERT_NE(view, nullptr);
    const auto regular = view->material;
    platform::Node2D* cam = shift.loader().get_camera(2);
    int type = -1;
    // The type is learnt only from this signal, which must fire inside `try_to_active`: `look` is
    // built right after it.
    m.activated.connect([&](int t, int) { type = t; });
    std::set<std::string> seen;
    // Ends early once all six looks have come; if one never does, the set compared at the end
    // shows which.
    for (int round = 0; round < 300 && seen.size() < 6; ++round) {
        m.try_to_active(2);
        ASSERT_TRUE(m.active);
        std::string look = "type " + std::to_string(type);
        if (type == 2) {
            if (cam->scale.x == -1) {
                look += " mirrored";
                // A scale of -1 flips the picture about x = 0, onto -1920..0; the shift by 1920
                // brings it back into view. A point at 100 lands at 1820.
                EXPECT_EQ(cam->position.x, 1920);
            } else if (cam->scale.y == -1) {
                look += " upside down";
                EXPECT_EQ(cam->position.y, 1080);
            } else if (cam->modulate.r == 0.25) {
                look += " darkened";
            } else {
                // Whatever is none of the three looks above must be this one, so an unknown
                // variant fails here.
                EXPECT_EQ(cam->modulate, platform::Color(4, 4, 4, 1));
                look += " brightened";
            }
        }
        seen.insert(look);
        SCOPED_TRACE(look);
        shift.show_camera(2);
        if (type == 0) {
            EXPECT_NE(view->material, regular);
        }
        if (type == 1) {
            auto* overlay = dynamic_cast<platform::CanvasItem*>(screen.malfunction_packed);
            ASSERT_NE(overlay, nullptr);
            EXPECT_TRUE(overlay->visible);
            EXPECT_EQ(overlay->child_count(), 1u) << "one of the four interference looks";
            // The overlay belongs to camera 2: it hides on another camera without being removed,
            // and the fix is then made with camera 2 shown again.
            shift.show_camera(3);
            EXPECT_FALSE(overlay->visible);
            shift.show_camera(2);
        }
        EXPECT_TRUE(shift.system().fix_anomaly_by_category("malf", 2));
        shift.frames();
        EXPECT_EQ(cam->position, platform::Vector2(0, 0));
        EXPECT_EQ(cam->scale, platform::Vector2(1, 1));
        EXPECT_EQ(cam->modulate, platform::Color(1, 1, 1, 1));
        EXPECT_EQ(view->material, regular);
        EXPECT_EQ(screen.malfunction_packed, nullptr);
        // A null pointer alone would not prove the node has left the tree, so the whole screen is
        // searched.
        EXPECT_EQ(overlays_in(&screen), 0);
        // Each round puts its malfunction on a camera not shown, then switches to it.
        shift.show_camera(0);
    }
    EXPECT_EQ(seen, (std::set<std::string>{"type 0", "type 1", "type 2 mirrored", "type 2 upside down",
                                           "type 2 darkened", "type 2 brightened"}));
}

TEST(CAnomalyMalfunction, AMalfunctionLeftOnIsGoneAtTheNextShift) {
    test::Shift shift("cameras_0_1_3", {{"anomaly_delay", 7}});
    auto& m = *shift.system().MALFUNCTION;
    m.try_to_active(1);
    // Starts a new shift on the same objects with the malfunction unfixed; the cooldown must
    // return to the rule's 7, not the 30 of a fix.
    shift.start();
    EXPECT_FALSE(m.active);
    EXPECT_EQ(m.get_camera_id(), -1);
    EXPECT_EQ(m.cooldown, 7);
    EXPECT_EQ(m.get_material_from_camera(1), nullptr);
    EXPECT_EQ(shift.loader().get_camera(1)->scale, platform::Vector2(1, 1));
}

TEST(CAnomalyMalfunction, ReactsOncePerTickHoweverManyShiftsWerePlayed) {
    test::Shift shift("cameras_0_1_3", {{"anomaly_delay", 50}});
    // The harness has already started one shift, so this makes three. Were the tick connected anew
    // at each start, one tick would take the cooldown from 50 to 47.
    shift.start();
    shift.start();
    auto& m = *shift.system().MALFUNCTION;
    ASSERT_EQ(m.cooldown, 50);
    shift.system().anomaly_tick();
    EXPECT_EQ(m.cooldown, 49);
}
