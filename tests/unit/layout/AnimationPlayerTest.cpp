/*
 * Drives an animation player by hand and checks what it does to a small scene. Animations are
 * written as text, parsed into a dictionary and given to the player, whose tracks set properties
 * on the boxes or call methods on the screen, which records them. Most tests call _process with
 * chosen frame lengths, then compare property values, recorded calls and the number of finished
 * signals; one lets a scene tree run the frames instead. Log counters are process-wide, so tests
 * compare them with a count taken beforehand.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/ConfigFile.hpp"
#include "platform/core/Log.hpp"
#include "platform/nodes/AnimationPlayer.hpp"
#include "platform/scene/SceneTree.hpp"
#include "unit/layout/TestClasses.hpp"

using namespace platform;
using namespace layout_test;

namespace {

// A parse failure is reported with the parser's message and yields an empty dictionary, so the
// test goes on and fails by its own checks too.
Dictionary dict(const std::string& text) {
    Variant v;
    std::string error;
    EXPECT_TRUE(ConfigFile::parse_value(text, v, &error)) << error;
    return v.is_dictionary() ? v.as_dictionary() : Dictionary();
}

// screen (TestScreen) with children box, box2 (TestWidget) and player.
struct Stage {
    // Has to stay the first member: the initialisers below add their nodes to it. The screen owns
    // those nodes, and the raw pointers are good for as long as it lives.
    std::unique_ptr<TestScreen> screen = std::make_unique<TestScreen>("screen");
    TestWidget* box = screen->add(std::make_unique<TestWidget>("box"));
    TestWidget* box2 = screen->add(std::make_unique<TestWidget>("box2"));
    AnimationPlayer* player = screen->add(std::make_unique<AnimationPlayer>("player"));
    int finished = 0;
    std::vector<std::string> finished_names;

    explicit Stage(const std::string& animations) {
        register_test_classes();
        player->set_animations(dict(animations));
        // The handler keeps a pointer to this Stage, so a Stage must stay where it was built.
        player->animation_finished.connect([this](std::string n) {
            ++finished;
            finished_names.push_back(n);
        });
    }
    void run(double seconds, double frame) {
        // Rounded, not truncated, so that a quotient falling just short of a whole number does not
        // lose a frame.
        int n = static_cast<int>(std::lround(seconds / frame));
        for (int i = 0; i < n; ++i) player->_process(frame);
    }
    // The first argument of every recorded call, whatever the method: show_buttons with 3 appears
    // as 3 among the marks. A call without arguments gives -1.
    std::vector<std::int64_t> marks() const {
        std::vector<std::int64_t> out;
        for (const auto& c : screen->calls) out.push_back(c.args.empty() ? -1 : c.args[0].to_int());
        return out;
    }
};

TEST(AnimationPlayer, InterpolatesRealsVectorsAndColorsAndStepsTheRest) {
    Stage s(R"({"a": {"length": 2.0, "tracks": [
        {"type": "property", "path": "box", "property": "weight", "keys": [[0.0, 0.0], [1.0, 10.0], [2, 0.0]]},
        {"type": "property", "path": "box", "property": "offset",
         "keys": [[0.5, Vector2(0.0, 0.0)], [1.5, Vector2(10.0, -20.0)]]},
        {"type": "property", "path": "box", "property": "tint",
         "keys": [[0.0, Color(0.0, 0.0, 0.0, 0.0)], [2.0, Color(1.0, 0.5, 2.0, 1.0)]]},
        {"type": "property", "path": "box", "property": "text", "keys": [[0.0, "a"], [1.0, "b"]]},
        {"type": "property", "path": "box", "property": "count", "keys": [[0.0, 0], [2.0, 10]]},
        {"type": "property", "path": "box2", "property": "weight", "interpolation": "step",
         "keys": [[0.0, 0.0], [1.0, 5.0]]}]}})");
    struct Row {
        double t, weight;
        Vector2 offset;
        Color tint;
        const char* text;
        std::int64_t count;
        double step_weight;
    };
    // Outside its keys a track holds the nearest one: offset stays at its first value until 0.5
    // and at its last from 1.5 on. Between keys it blends, so at 1.25 offset is three quarters
    // along, (7.5, -15), and weight is a quarter of the way down from 10 to 0, 7.5. The integer
    // count does not blend: it is still 0 at 1.25 and jumps to 10 at 2.0.
    const std::vector<Row> rows = {
        {0.0, 0.0, {0, 0}, {0, 0, 0, 0}, "a", 0, 0.0},
        {0.25, 2.5, {0, 0}, {0.125, 0.0625, 0.25, 0.125}, "a", 0, 0.0},
        {1.0, 10.0, {5, -10}, {0.5, 0.25, 1.0, 0.5}, "b", 0, 5.0},
        {1.25, 7.5, {7.5, -15}, {0.625, 0.3125, 1.25, 0.625}, "b", 0, 5.0},
        {2.0, 0.0, {10, -20}, {1.0, 0.5, 2.0, 1.0}, "b", 10, 5.0},
    };
    ASSERT_TRUE(s.player->play("a"));
    double now = 0.0;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.t);
        // The row for time 0 runs no frame, so it checks the start values that play() itself
        // writes.
        if (r.t > now) s.player->_process(r.t - now);
        now = r.t;
        EXPECT_NEAR(s.box->weight, r.weight, 1e-9);
        EXPECT_NEAR(s.box->offset.x, r.offset.x, 1e-9);
        EXPECT_NEAR(s.box->offset.y, r.offset.y, 1e-9);
        EXPECT_NEAR(s.box->tint.r, r.tint.r, 1e-9);
        EXPECT_NEAR(s.box->tint.g, r.tint.g, 1e-9);
        EXPECT_NEAR(s.box->tint.b, r.tint.b, 1e-9);
        EXPECT_NEAR(s.box->tint.a, r.tint.a, 1e-9);
        EXPECT_EQ(s.box->text, r.text);
        EXPECT_EQ(s.box->count, r.count);
        EXPECT_DOUBLE_EQ(s.box2->weight, r.step_weight);
    }
    EXPECT_FALSE(s.player->is_playing());
}

// Weight climbs by 10 per second, so its value during a call tells the time at which the call was
// made. The second method track lists its keys out of order, and two tracks share the time 0.6,
// where the earlier track goes first.
const char* kMethods = R"({"m": {"length": 1.0, "tracks": [
    {"type": "property", "path": "box", "property": "weight", "keys": [[0.0, 0.0], [1.0, 10.0]]},
    {"type": "method", "path": ".", "keys": [[0.0, "mark", [0]], [0.6, "mark", [2]], [1.0, "mark", [4]]]},
    {"type": "method", "path": ".", "keys": [[0.6, "show_buttons", [3]], [0.3, "mark", [1]]]}]}})";

TEST(AnimationPlayer, MethodKeysFireOncePerPassInOrderHoweverFramesFall) {
    struct Split {
        double seconds, frame;
    };
    // One frame longer than the whole animation, small frames running on past the end, frames
    // whose edges fall on the keys at 0.3 and 0.6, and frames that add up to the exact length.
    for (Split split : {Split{5.0, 5.0}, Split{2.0, 1.0 / 60.0}, Split{1.2, 0.3}, Split{1.0, 0.1}}) {
        SCOPED_TRACE(split.frame);
        Stage s(kMethods);
        s.player->play("m");
        s.run(split.seconds, split.frame);
        EXPECT_EQ(s.marks(), (std::vector<std::int64_t>{0, 1, 2, 3, 4}));
        EXPECT_EQ(s.screen->methods(),
                  (std::vector<std::string>{"mark", "mark", "mark", "show_buttons", "mark"}));
        // Each call sees the animation as it stands at the key's time.
        std::vector<double> seen;
        // Even when a single frame spans the animation, the property tracks must be brought to
        // each key's time before its call, giving 3 at 0.3 and 6 at 0.6. Rounding to six decimals
        // hides floating-point drift.
        for (const auto& c : s.screen->calls) seen.push_back(std::round(c.box_weight * 1e6) / 1e6);
        EXPECT_EQ(seen, (std::vector<double>{0, 3, 6, 6, 10}));
        EXPECT_EQ(s.finished, 1);
        EXPECT_FALSE(s.player->is_playing());
        // Further frames after the end must neither repeat the last key nor signal again.
        s.run(1.0, 0.5);
        EXPECT_EQ(s.screen->calls.size(), 5u);
        EXPECT_EQ(s.finished, 1);
    }
}

TEST(AnimationPlayer, FirstKeysWaitForTheFirstFrameAndTheEndLandsOnTheSixtiethFrame) {
    Stage s(kMethods);
    s.player->play("m");
    EXPECT_TRUE(s.screen->calls.empty());  // play() sets the start values but calls nothing
    s.player->_process(1.0 / 60.0);
    EXPECT_EQ(s.marks(), std::vector<std::int64_t>{0});
    // After 59 frames the keys at 0, 0.3 and both at 0.6 have fired and only the one at 1.0 is
    // left. Sums of 1/60 need not be exact in floating point, yet the end may come neither on this
    // frame nor as late as the 61st.
    for (int frame = 2; frame < 60; ++frame) s.player->_process(1.0 / 60.0);
    EXPECT_EQ(s.screen->calls.size(), 4u);
    EXPECT_TRUE(s.player->is_playing());
    s.player->_process(1.0 / 60.0);
    EXPECT_EQ(s.screen->calls.size(), 5u);
    EXPECT_EQ(s.finished, 1);
}

TEST(AnimationPlayer, LoopWrapsFiringEveryPassAndNeverFinishes) {
    Stage s(R"({"l": {"length": 1.0, "loop": true, "tracks": [
        {"type": "property", "path": "box", "property": "weight", "keys": [[0.0, 0.0], [1.0, 1.0]]},
        {"type": "method", "path": ".", "keys": [[0.0, "mark", [0]], [0.5, "mark", [5]], [1.0, "mark", [10]]]}]}})");
    s.player->play("l");
    // One frame covers two whole passes and a quarter of a third. At each wrap the key at 1.0
    // fires and then the key at 0.0, though both fall on the same moment.
    s.player->_process(2.25);
    EXPECT_EQ(s.marks(), (std::vector<std::int64_t>{0, 5, 10, 0, 5, 10, 0}));
    EXPECT_TRUE(s.player->is_playing());
    EXPECT_NEAR(s.player->current_animation_position(), 0.25, 1e-9);
    EXPECT_NEAR(s.box->weight, 0.25, 1e-9);
    s.run(0.75, 0.25);
    EXPECT_EQ(s.marks().size(), 10u);  // 0.5, 1.0, then 0 of the next pass
    EXPECT_EQ(s.finished, 0);
}

TEST(AnimationPlayer, SpeedScaleAndCustomSpeedScaleTime) {
    struct Case {
        double speed_scale, custom, frames_to_end;
    };
    // The two speeds multiply: 1.25 * 1.0 plays one second in 0.8 s, which is 48 frames of 1/60,
    // and 2.0 * 0.5 cancels out to the normal 60.
    for (Case c : {Case{1.0, 1.0, 60}, Case{2.0, 1.0, 30}, Case{2.0, 0.5, 60}, Case{1.25, 1.0, 48}}) {
        SCOPED_TRACE(c.speed_scale * c.custom);
        Stage s(kMethods);
        s.player->speed_scale = c.speed_scale;
        s.player->play("m", c.custom);
        for (int i = 1; i < c.frames_to_end; ++i) s.player->_process(1.0 / 60.0);
        EXPECT_TRUE(s.player->is_playing());
        s.player->_process(1.0 / 60.0);
        EXPECT_FALSE(s.player->is_playing());
        EXPECT_EQ(s.finished, 1);
    }
}

TEST(AnimationPlayer, PlaysBackwardsFromTheEnd) {
    Stage s(kMethods);
    s.player->play_backwards("m");
    EXPECT_DOUBLE_EQ(s.box->weight, 10.0);
    s.player->_process(0.25);
    EXPECT_NEAR(s.box->weight, 7.5, 1e-9);
    // Longer than the 0.75 s left, so the position must stop at 0 and not run below it.
    s.player->_process(1.0);
    // Times run in reverse, but the two keys at 0.6 keep their track order: 2 still comes before
    // 3.
    EXPECT_EQ(s.marks(), (std::vector<std::int64_t>{4, 2, 3, 1, 0}));
    EXPECT_DOUBLE_EQ(s.box->weight, 0.0);
    EXPECT_EQ(s.finished, 1);
}

TEST(AnimationPlayer, FinishedOnceAndOnlyForAnEndReached) {
    Stage s(kMethods);
    s.player->play("m");
    s.player->_process(0.5);
    // Stopping halfway is not an end reached, so it sends no signal, and the long frame after it
    // has nothing to advance.
    s.player->stop();
    EXPECT_FALSE(s.player->is_playing());
    EXPECT_EQ(s.player->current_animation(), "");
    s.player->_process(1.0);
    s.player->play("m");
    s.player->_process(0.5);
    s.player->play("m");  // restarts, nothing finished
    EXPECT_EQ(s.finished, 0);
    // A receiver may start the next pass itself.
    s.player->animation_finished.connect([&](std::string) {
        if (s.finished < 2) s.player->play("m");
    });
    s.player->_process(1.0);
    EXPECT_TRUE(s.player->is_playing());
    s.player->_process(1.0);
    EXPECT_EQ(s.finished, 2);
    EXPECT_EQ(s.finished_names, (std::vector<std::string>{"m", "m"}));
    EXPECT_FALSE(s.player->is_playing());
}

TEST(AnimationPlayer, KeyThatStopsOrRestartsThePlayerEndsThatFrame) {
    Stage s(R"({"a": {"length": 1.0, "tracks": [
        {"type": "method", "path": ".", "keys": [[0.2, "mark", [1]], [0.8, "mark", [3]]]},
        {"type": "method", "path": "player", "keys": [[0.5, "stop", []]]}]},
      "b": {"length": 1.0, "tracks": [
        {"type": "method", "path": ".", "keys": [[0.1, "mark", [10]], [0.9, "mark", [11]]]},
        {"type": "method", "path": "player", "keys": [[0.5, "play", ["a"]]]}]}})");
    s.player->play("a");
    // The frame reaches past 0.8, but the stop at 0.5 cuts it short: mark 3 is not called and no
    // finish is signalled.
    s.player->_process(1.0);
    EXPECT_EQ(s.marks(), std::vector<std::int64_t>{1});
    EXPECT_FALSE(s.player->is_playing());
    EXPECT_EQ(s.finished, 0);
    s.screen->calls.clear();
    s.player->play("b");
    // The key at 0.5 switches to "a", and the rest of this frame is dropped: neither mark 11 of
    // "b" nor mark 1 of "a" at 0.2 is called until another frame runs.
    s.player->_process(1.0);
    EXPECT_EQ(s.marks(), std::vector<std::int64_t>{10});
    EXPECT_EQ(s.player->current_animation(), "a");
    s.player->_process(0.3);
    EXPECT_EQ(s.marks(), (std::vector<std::int64_t>{10, 1}));
}

TEST(AnimationPlayer, TracksLeaveAPropertyAloneOnceItStopsChanging) {
    Stage s(R"({"a": {"length": 1.0, "tracks": [
        {"type": "property", "path": "box", "property": "weight", "keys": [[0.0, 0.0], [0.5, 1.0]]}]}})");
    s.player->play("a");
    // Past the last key at 0.5, so the final value has been written and the track has nothing left
    // to change.
    s.player->_process(0.6);
    EXPECT_DOUBLE_EQ(s.box->weight, 1.0);
    s.box->weight = 99.0;  // the screen takes over
    // Runs over the end at 1.0 as well, which must not write the final value again.
    s.player->_process(0.5);
    EXPECT_DOUBLE_EQ(s.box->weight, 99.0);
    s.player->play("a");  // a new play writes again from the start
    EXPECT_DOUBLE_EQ(s.box->weight, 0.0);
}

TEST(AnimationPlayer, MalformedTracksAreDroppedWithOneErrorEach) {
    int errors = log::count(log::Level::Error);
    // The errors come while the animations are being set, so the count is taken before this line.
    // The four are a key without a value, a time that is not a number, an unknown track type and
    // an animation that is not a dictionary. The good track beside them must still play.
    Stage s(R"({"a": {"length": 1.0, "tracks": [
        {"type": "property", "path": "box", "property": "weight", "keys": [[0.0, 0.0], [1.0]]},
        {"type": "method", "path": ".", "keys": [["soon", "mark", [1]]]},
        {"type": "wobble", "path": ".", "keys": []},
        {"type": "method", "path": ".", "keys": [[0.5, "mark", [7]]]}]},
      "b": 3})");
    EXPECT_EQ(log::count(log::Level::Error) - errors, 4);
    EXPECT_EQ(s.player->get_animation_list(), std::vector<std::string>{"a"});
    s.player->play("a");
    s.player->_process(1.0);
    EXPECT_EQ(s.marks(), std::vector<std::int64_t>{7});
    errors = log::count(log::Level::Error);
    EXPECT_FALSE(s.player->play("missing"));
    EXPECT_EQ(log::count(log::Level::Error) - errors, 1);
}

TEST(AnimationPlayer, MissingTargetsWarnOncePerTrackPerPlay) {
    Stage s(R"({"a": {"length": 1.0, "tracks": [
        {"type": "property", "path": "ghost", "property": "weight", "keys": [[0.0, 0.0], [1.0, 1.0]]},
        {"type": "property", "path": "box", "property": "nothing", "keys": [[0.0, 0.0], [1.0, 1.0]]},
        {"type": "method", "path": ".", "keys": [[0.1, "vanish", []], [0.2, "vanish", []], [0.3, "mark", [1]]]}]}})");
    // One warning each for the absent node, the absent property and the absent method, although
    // "vanish" has two keys. The last key of that same track still gets its call.
    int warnings = log::count(log::Level::Warning);
    s.player->play("a");
    s.run(1.0, 0.1);
    EXPECT_EQ(log::count(log::Level::Warning) - warnings, 3);
    EXPECT_EQ(s.marks(), std::vector<std::int64_t>{1});
}

TEST(AnimationPlayer, AutoplaysWhenReadyAndRunsOnTheTreesFrames) {
    register_test_classes();
    SceneTree tree;
    auto screen = std::make_unique<TestScreen>("screen");
    auto* player = screen->add(std::make_unique<AnimationPlayer>("player"));
    // Set before the player enters the tree, because autoplay looks at its name and animations
    // when the node becomes ready.
    ASSERT_TRUE(ClassRegistry::instance().set_property(*player, "autoplay", "a"));
    ASSERT_TRUE(ClassRegistry::instance().set_property(
        *player, "animations",
        Variant(dict(R"({"a": {"tracks": [{"type": "method", "path": ".", "keys": [[0.5, "mark", [1]]]}]}})"))));
    // Taken before the move below, which leaves the unique_ptr empty.
    auto* raw = screen.get();
    tree.set_current_scene(std::move(screen));
    EXPECT_EQ(player->current_animation(), "a");
    // 29 frames reach about 0.483 s, short of the key at 0.5; the thirtieth gets there.
    for (int i = 0; i < 29; ++i) tree.step(1.0 / 60.0);
    EXPECT_TRUE(raw->calls.empty());
    tree.step(1.0 / 60.0);
    EXPECT_EQ(raw->calls.size(), 1u);
    EXPECT_FALSE(player->is_playing());  // the length defaults to the last key's time
}

TEST(AnimationPlayer, AnimationsPropertyReadsBackWhatItWasGiven) {
    Stage s(kMethods);
    auto& reg = ClassRegistry::instance();
    auto value = reg.get_property(*s.player, "animations");
    ASSERT_TRUE(value.has_value());
    AnimationPlayer other;
    // What was read back must be valid input too: a player with no scene around it takes it and
    // gives back an equal value.
    ASSERT_TRUE(reg.set_property(other, "animations", *value));
    EXPECT_EQ(reg.get_property(other, "animations"), value);
    // Keys come back sorted by time.
    const Variant tracks = value->as_dictionary().get("m").as_dictionary().get("tracks");
    // The third track was given with 0.6 ahead of 0.3, so finding 0.3 first shows the stored
    // order.
    EXPECT_EQ(tracks.as_array()[2].as_dictionary().get("keys").as_array()[0], Variant(Array{0.3, "mark", Array{1}}));
}

}  // namespace
