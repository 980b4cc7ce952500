// Anomaly objects on fixture maps: readiness and cooldowns, the repeat rule,
// sound states, spotting and animations.
#include <gtest/gtest.h>

#include <map>

#include "ShiftHarness.hpp"
#include "game/audio/CSound.hpp"
#include "platform/resources/Sound.hpp"

namespace {

// With both chances at 1000 every roll passes, so readiness alone decides.
const test::Rules SURE = {{"anomaly_chance_to_show", 1000}, {"anomaly_delay", test::NO_MALFUNCTIONS}};

}  // namespace

// Readiness is settled before any roll: an object with no state to change to must leave the random
// source alone, or its mere presence on a map would shift the results of all later draws in the
// shift.
TEST(CAnomaly, OneStateAnomalyNeverActivatesAndNeverRolls) {
    test::Shift shift("one_state", SURE);
    game::CAnomaly& lonely = shift.anomaly("cam1/lonely");
    // A copy of the generator taken before the ticks. If nothing was drawn, the copy and the
    // game's generator give the same next number.
    const platform::Rng before = shift.game().rng;
    for (int i = 0; i < 500; ++i) shift.system().anomaly_tick();
    EXPECT_FALSE(lonely.activated);
    EXPECT_EQ(lonely.current_state, "only");
    // Drawing changes the generator, so it is done on a second copy that is not const.
    platform::Rng untouched = before;
    EXPECT_EQ(untouched.randi(), shift.game().rng.randi()) << "the one-state anomaly drew from the random source";
}

TEST(CAnomaly, NothingComesUpOnTheCameraShown) {
    test::Shift shift("activation_rate", SURE);
    game::CAnomaly& target = shift.anomaly("cam1/target");
    shift.show_camera(1);
    for (int i = 0; i < 300; ++i) shift.system().anomaly_tick();
    EXPECT_FALSE(target.activated);
    shift.show_camera(0);
    // One tick is enough here: the rolls pass under SURE, so the camera being watched was all that
    // held the object back.
    shift.system().anomaly_tick();
    EXPECT_TRUE(target.activated);
}

// Two cooldowns are at work, one on the object and a global one in the system, and both have to
// run out before anything comes up. Repeats are on because the same object is activated three
// times, and a used state would otherwise be gone.
TEST(CAnomaly, CooldownsHoldActivationBackToTheExactTick) {
    test::Rules rules = SURE;
    rules.push_back({"anomalies_can_repeat", true});
    test::Shift shift("activation_rate", rules);
    game::CAnomaly& target = shift.anomaly("cam1/target");
    auto& system = shift.system();
    target.cooldown = 3;
    for (int tick = 1; tick <= 3; ++tick) {
        system.anomaly_tick();
        // The cooldown is lowered before readiness is tested in the same tick: 3 becomes 2, 1 and
        // then 0, and the object comes up on the third tick, not the fourth.
        EXPECT_EQ(target.activated, tick == 3) << "cooldown 3, tick " << tick;
    }
    // An activation sets the global cooldown to 30, and the fix below sets the object's own to 60.
    // The global one runs out first, so the object's own decides the wait of exactly 60 ticks.
    EXPECT_EQ(system.anomaly_cldwn, 30);
    ASSERT_TRUE(target.try_to_fix());
    EXPECT_EQ(target.cooldown, 60);
    for (int tick = 1; tick <= 60; ++tick) {
        system.anomaly_tick();
        EXPECT_EQ(target.activated, tick == 60) << "after a fix, tick " << tick;
    }
    // A global cooldown of 1 runs out before the objects react on the same tick.
    ASSERT_TRUE(target.try_to_fix());
    target.cooldown = 0;
    system.anomaly_cldwn = 1;
    system.anomaly_tick();
    EXPECT_TRUE(target.activated);
}

TEST(CAnomaly, UsedUpStatesDoNotComeBackUnlessRepeatsAreOn) {
    for (bool repeat : {false, true}) {
        test::Shift shift("shift_desk", {{"anomalies_can_repeat", repeat}, {"anomaly_delay", test::NO_MALFUNCTIONS}});
        game::CAnomaly& thing = shift.anomaly("cam1/thing");
        std::map<std::string, int> seen;
        for (int i = 0; i < 200; ++i) {
            // Activation and fixing set these cooldowns again, so both are cleared on every round
            // to leave the states as the one thing that can stop the object.
            shift.system().anomaly_cldwn = 0;
            thing.cooldown = 0;
            thing.try_to_active();
            // Without repeats, the third round finds both states used up and ends the loop here.
            if (!thing.activated) break;
            ++seen[thing.current_state];
            ASSERT_TRUE(thing.try_to_fix());
            EXPECT_EQ(thing.current_state, "idle");
        }
        if (!repeat) {
            EXPECT_EQ(seen, (std::map<std::string, int>{{"gone", 1}, {"moved", 1}}));
            // The one state left is idle, which every fix returns to and which is not used up.
            EXPECT_EQ(thing.state_count(), 1);
        } else {
            EXPECT_EQ(seen["gone"] + seen["moved"], 200);
            // For 200 even picks between two states the standard deviation is about 7, so a margin
            // of 30 is more than four of them and a fair pick hardly ever falls outside.
            EXPECT_NEAR(seen["gone"], 100, 30) << "each activation picks uniformly among the other states";
        }
    }
}

TEST(CAnomaly, IdleObjectsIgnoreTextureChangesAndFixes) {
    test::Shift shift("activation_rate", SURE);
    game::CAnomaly& target = shift.anomaly("cam1/target");
    // A texture change applies to an activated object only; on an idle one it must leave the
    // normal picture in place.
    target.change_texture(platform::Variant("cam1/on"));
    EXPECT_EQ(target.current_texture, "cam1/idle");
    EXPECT_FALSE(target.try_to_fix());
    EXPECT_EQ(shift.system().fixed_anomalies, 0);
    EXPECT_EQ(shift.system().anomaly_count, 0);
}

TEST(CAnomaly, SoundStatesPlayOnTheirCameraAndLoopOnlyWhenTheFileSaysSo) {
    struct Case {
        const char* key;
        const char* sound;
        bool loops;
    };
    const Case cases[] = {{"cam1/looping", "amb/hum", true}, {"cam1/once", "knock", false},
                          {"cam1/listed_false", "tap", false}};
    for (const auto& c : cases) {
        test::Shift shift("sound_states", {{"anomaly_delay", test::NO_MALFUNCTIONS}});
        game::CAnomaly& a = shift.anomaly(c.key);
        shift.activate(c.key);
        SCOPED_TRACE(c.key);
        EXPECT_EQ(a.current_texture, "cam1/idle") << "a sound state leaves the picture";
        game::CSound* snd = a.SND_ANOMALY_NODE.get();
        ASSERT_NE(snd, nullptr);
        // The sound is attached to the camera of its object, here camera 1, and not to the object
        // itself.
        EXPECT_EQ(snd->parent(), shift.loader().get_camera(1));
        EXPECT_EQ(snd->camera_id, 1);
        EXPECT_EQ(snd->stream(), shift.loader().get_sound(c.sound));
        EXPECT_EQ(snd->stream()->loop(), c.loops);

        // It starts at the next camera switch and is heard on its own camera only.
        shift.show_camera(1);
        EXPECT_TRUE(snd->is_playing());
        EXPECT_DOUBLE_EQ(snd->volume_db(), 0.0);
        shift.seconds(1.0);  // every fixture sound is shorter than a second
        // After a second a sound without a loop has ended by itself, while a looping one is still
        // running.
        EXPECT_EQ(snd->is_playing(), c.loops);
        shift.show_camera(0);
        // Leaving the camera turns the sound down to silence, so it is the volume that is tested
        // here and not whether it plays.
        EXPECT_LE(snd->volume_db(), -80.0);

        ASSERT_TRUE(a.try_to_fix());
        EXPECT_EQ(a.SND_ANOMALY_NODE.get(), nullptr);
        shift.frames();
        // A cleared pointer on the object does not prove that the node has left the camera, so
        // after one frame the camera's children are searched as well.
        for (const auto& child : shift.loader().get_camera(1)->children())
            EXPECT_EQ(dynamic_cast<game::CSound*>(child.get()), nullptr) << "the fix leaves its sound behind";
    }
}

TEST(CAnomaly, FirstSwitchAfterActivationSpotsItOnce) {
    test::Shift shift("animation_timings", {{"anomaly_delay", test::NO_MALFUNCTIONS}});
    game::CAnomaly& a = shift.anomaly("cam1/anim");
    std::vector<std::string> spotted;
    a.spotted_once.connect([&](std::string state) { spotted.push_back(state); });
    // The argument is a step and not a camera number: 0 stays on the current camera but still
    // counts as a switch.
    shift.screen().switch_camera(0);
    EXPECT_TRUE(spotted.empty()) << "an idle object is not spotted";
    shift.activate("cam1/anim");
    shift.screen().switch_camera(0);  // to the same camera: still the first switch
    shift.screen().switch_camera(+1);
    shift.screen().switch_camera(+1);
    EXPECT_EQ(spotted, (std::vector<std::string>{"on"}));
    // The signal and the trace are separate records of the spotting, and each must hold it once
    // despite three switches.
    EXPECT_EQ(shift.trace("anomaly_spotted").size(), 1u);
}

TEST(CAnomaly, AnimationFramesFollowTheirTimingsAndTheEndIsKnownByTheLastFramesKey) {
    using Events = std::vector<std::pair<std::string, double>>;
    struct Case {
        const char* key;
        Events expected;  // texture shown or "finished <anim>", seconds after the spotting
    };
    // A frame's timing is the wait before it is shown, and the last frame's timing is waited once
    // more before the end. For 1, 2, 3 that gives a at 1, b at 1 + 2 = 3, c at 3 + 3 = 6 and the
    // signal at 6 + 3 = 9. In echo each wait is 1 s; the first p matches the last frame's key, so
    // it takes the extra wait and signals at 2, which moves q to 3.
    const Case cases[] = {
        // Frames a, b, c with timings 1, 2, 3; "uneven" (2 frames, 3 timings) and "elsewhere"
        // (bound to the start state) never play.
        {"cam1/anim", {{"cam1/a", 1.0}, {"cam1/b", 3.0}, {"cam1/c", 6.0}, {"finished abc", 9.0}}},
        // Frames p, q, p: the first p already looks like the end.
        {"cam1/echo", {{"cam1/p", 1.0}, {"finished echo", 2.0}, {"cam1/q", 3.0}, {"cam1/p", 4.0}, {"finished echo", 5.0}}},
        // A last frame without a texture never ends the animation.
        {"cam1/blank_end", {{"cam1/p", 1.0}, {"", 2.0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        test::Shift shift("animation_timings", {{"anomaly_delay", test::NO_MALFUNCTIONS}});
        game::CAnomaly& a = shift.anomaly(c.key);
        shift.activate(c.key);
        Events events;
        a.animation_finished.connect([&](std::string anim) { events.push_back({"finished " + anim, shift.now()}); });
        // This switch spots the object and starts its animation, so the expected times are counted
        // from here.
        shift.screen().switch_camera(0);
        const double t0 = shift.now();
        std::string shown = a.current_texture;
        EXPECT_EQ(shown, "cam1/on");
        // Eleven seconds at 60 frames each, longer than the last expected event at 9 s, so that a
        // surplus event would be recorded and break the size check.
        for (int i = 0; i < 11 * 60; ++i) {
            shift.frames();
            // The assignment inside the braces updates shown and records the new texture together,
            // so each change is listed once.
            if (a.current_texture != shown) events.push_back({shown = a.current_texture, shift.now()});
        }
        ASSERT_EQ(events.size(), c.expected.size());
        for (std::size_t i = 0; i < c.expected.size(); ++i) {
            EXPECT_EQ(events[i].first, c.expected[i].first);
            // One and a half frames of tolerance, since an event can be seen on whole frames only.
            EXPECT_NEAR(events[i].second - t0, c.expected[i].second, 1.5 / 60.0) << c.expected[i].first;
        }
    }
}

TEST(CAnomaly, ObjectActionsRunTheFirstKeyAndSkipUnknownOnesWithAWarningNamingTheObject) {
    // The capture has to begin before the shift is built, because the objects' actions run and
    // give their warnings while it is set up.
    testing::internal::CaptureStderr();
    test::Shift shift("animation_timings", {{"anomaly_delay", test::NO_MALFUNCTIONS}});
    const std::string log = testing::internal::GetCapturedStderr();
    game::CAnomaly& echo = shift.anomaly("cam1/echo");
    EXPECT_TRUE(echo._animations.find("echo")) << "the first key ran";
    EXPECT_TRUE(echo.visible) << "the second key (hide) must not run";
    // An unknown operation before a known one does not stop the list, and the map author
    // learns which object file names it.
    EXPECT_TRUE(shift.anomaly("cam1/anim")._animations.find("abc"));
    EXPECT_NE(log.find("cam1/anim: unknown object action \"wiggle\""), std::string::npos) << log;
    // Arguments an operation has defaults for may be left out; fewer than it needs is skipped.
    const game::CAnomaly& late = shift.anomaly("cam1/late_states");
    ASSERT_TRUE(late._states.has("bare"));
    // Arguments left out become empty arrays: bare has both missing, half has its first array and
    // misses the second.
    EXPECT_EQ(late._states.get("bare"), platform::Variant(platform::Array{platform::Array{}, platform::Array{}}));
    EXPECT_EQ(late._states.get("half"), platform::Variant(platform::Array{platform::Array{"moved"}, platform::Array{}}));
    EXPECT_NE(log.find("cam1/late_states: object action \"add_state\" takes 1 to 3 argument(s)"), std::string::npos) << log;
}

TEST(CAnomaly, DoActionInOnInitDoesNothingAndIsLoggedOncePerObject) {
    testing::internal::CaptureStderr();
    test::Shift shift("animation_timings", {{"anomaly_delay", test::NO_MALFUNCTIONS}});
    const std::string log = testing::internal::GetCapturedStderr();
    const std::string told = "cam1/early_do_action: object action \"do_action\" [\"hide_it\"] in on_init does nothing";
    EXPECT_NE(log.find(told), std::string::npos) << log;
    // The first and the last place of the name are the same, so it occurs once. The check above
    // has already ruled out that it is absent.
    EXPECT_EQ(log.find("early_do_action"), log.rfind("early_do_action")) << "one warning for its three calls\n" << log;
    game::CAnomaly& a = shift.anomaly("cam1/early_do_action");
    // The object is still visible, so the early calls were dropped and not kept for later.
    EXPECT_TRUE(a.visible);
    // Once the object has its actions, do_action runs them, without a word.
    testing::internal::CaptureStderr();
    a.do_action("hide_it");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_FALSE(a.visible);
}

TEST(CAnomaly, AFixDuringAnAnimationWaitEndsIt) {
    test::Shift shift("animation_timings", {{"anomaly_delay", test::NO_MALFUNCTIONS}});
    game::CAnomaly& a = shift.anomaly("cam1/anim");
    shift.activate("cam1/anim");
    int finished = 0;
    a.animation_finished.connect([&](std::string) { ++finished; });
    shift.screen().switch_camera(0);
    // Two seconds lies between a, shown at 1 s, and b, due at 3 s, so the fix arrives while the
    // animation is waiting for its next frame.
    shift.seconds(2.0);
    EXPECT_EQ(a.current_texture, "cam1/a");
    ASSERT_TRUE(a.try_to_fix());
    EXPECT_EQ(a.current_texture, "cam1/idle");
    // Ten more seconds go well past the animation's normal end at 9 s. A wait that outlived the
    // fix would have shown b or c over the idle picture, or sent the signal, by then.
    shift.seconds(10.0);
    EXPECT_EQ(a.current_texture, "cam1/idle");
    EXPECT_EQ(finished, 0);
}

// The last frame's hold is a wait of its own, with no further texture to show but a signal at its
// end, so a fix has to break it off separately from the waits between frames.
TEST(CAnomaly, AFixDuringTheLastFramesHoldEndsItWithoutTheSignal) {
    test::Shift shift("animation_timings", {{"anomaly_delay", test::NO_MALFUNCTIONS}});
    game::CAnomaly& a = shift.anomaly("cam1/anim");
    shift.activate("cam1/anim");
    int finished = 0;
    a.animation_finished.connect([&](std::string) { ++finished; });
    shift.screen().switch_camera(0);
    shift.seconds(7.0);  // c is shown at 6 s and held until 9 s
    EXPECT_EQ(a.current_texture, "cam1/c");
    ASSERT_TRUE(a.try_to_fix());
    // This brings the time to 11 s, past the 9 s at which the signal would have come.
    shift.seconds(4.0);
    EXPECT_EQ(finished, 0) << "a fixed anomaly told its map scripts its animation had finished";
}
