/*
 * Runs a SceneTree by hand: each test builds nodes, calls step once per frame and compares what
 * happened with an expected list or count. Recorder nodes write their callbacks to a shared log,
 * which makes the order of ready, process and exit visible. On this rest the tests of deferred
 * freeing, timers, coroutine waits, scene switches, groups and pausing. Much of it turns on timing
 * within a frame: some requests act at once, others only when the current step ends.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "platform/scene/SceneTree.hpp"
#include "platform/scene/Task.hpp"
#include "platform/scene/Timer.hpp"

using platform::Node;
using platform::SceneTree;

namespace {

// With this delta, half a second is 30 steps, the figure behind the timer and coroutine tests.
constexpr double DT = 1.0 / 60.0;

// Writes its callbacks to a log it does not own, so the log has to outlive the node. Physics ticks
// are only counted, which keeps them out of the expected call lists.
struct Recorder : Node {
    Recorder(std::string n, std::vector<std::string>* log) : Node(std::move(n)), log(log) {}
    void _ready() override { log->push_back("ready " + name()); }
    void _exit_tree() override { log->push_back("exit " + name()); }
    void _process(double) override { log->push_back("process " + name()); }
    void _physics_process(double) override { ++physics; }
    std::vector<std::string>* log;
    int physics = 0;
};

}  // namespace

TEST(SceneTree, ProcessRunsInTreeOrderAndReadyChildrenFirst) {
    std::vector<std::string> log;  // outlives the tree, whose exit hooks write here
    SceneTree tree;
    auto a = std::make_unique<Recorder>("a", &log);
    a->add_child(std::make_unique<Recorder>("a1", &log));
    tree.root()->add_child(std::move(a));
    tree.root()->add_child(std::make_unique<Recorder>("b", &log));
    // Ready runs children first, so a parent can rely on its children in _ready; process, checked
    // below, runs the parent first.
    EXPECT_EQ(log, (std::vector<std::string>{"ready a1", "ready a", "ready b"}));
    log.clear();
    tree.step(DT);
    EXPECT_EQ(log, (std::vector<std::string>{"process a", "process a1", "process b"}));
}

TEST(SceneTree, QueueFreeEndsLifetimeAtOnceAndDestroysAtEndOfFrame) {
    std::vector<std::string> log;  // outlives the tree, whose exit hooks write here
    SceneTree tree;
    auto* a = tree.root()->add(std::make_unique<Recorder>("a", &log));
    a->add_to_group("tagged");
    platform::Weak<Node> weak(a);
    int calls = 0;
    platform::Signal<> sig;
    // Tied to the node's lifetime, not to the node's memory: queue_free ends the lifetime, so the
    // emit below must skip this receiver although the node still exists.
    sig.connect(a->lifetime(), [&] { ++calls; });

    a->queue_free();
    EXPECT_EQ(weak.get(), nullptr);
    EXPECT_TRUE(tree.get_nodes_in_group("tagged").empty());
    sig.emit();
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(tree.root()->child_count(), 1u);  // still there until the end of the frame
    log.clear();
    tree.step(DT);
    // No "process a" appears: a queued node does not run in the frame that destroys it.
    EXPECT_EQ(log, (std::vector<std::string>{"exit a"}));
    EXPECT_EQ(tree.root()->child_count(), 0u);
}

TEST(SceneTree, FixedTickRunsSixtyTimesASecondWhateverTheFrameRate) {
    for (double delta : {1.0 / 60.0, 1.0 / 144.0, 1.0 / 30.0}) {
        std::vector<std::string> log;  // outlives the tree, whose exit hooks write here
        SceneTree tree;
        auto* r = tree.root()->add(std::make_unique<Recorder>("r", &log));
        // Two seconds take 120, 288 or 60 frames. At 1/144 some frames run no tick, and at 1/30 a
        // frame has to run two to keep up.
        const int frames = static_cast<int>(std::lround(2.0 / delta));
        for (int i = 0; i < frames; ++i) tree.step(delta);
        // One tick of slack, because the summed deltas are rounded and the last tick may fall on
        // either side of the end.
        EXPECT_NEAR(r->physics, 120, 1) << delta;
    }
}

TEST(SceneTree, TimersFireOnTheirFrameAndNotAfterTheirOwnerIsFreed) {
    SceneTree tree;
    auto* owner = tree.root()->add(std::make_unique<Node>("owner"));
    auto* doomed = tree.root()->add(std::make_unique<Node>("doomed"));
    std::vector<std::uint64_t> fired;
    tree.add_timer(owner->lifetime(), 0.5, [&] { fired.push_back(tree.frame()); });
    // 9999 stands for no real frame; it would show up in the list if the timer outlived its owner.
    tree.add_timer(doomed->lifetime(), 0.5, [&] { fired.push_back(9999); });
    auto* rep = tree.root()->add(std::make_unique<platform::Timer>("rep"));
    rep->wait_time = 1.0;
    int reps = 0;
    rep->timeout.connect([&] { ++reps; });
    rep->start();
    doomed->queue_free();
    // 200 steps are about 3.33 seconds, so the repeating timer fires after 1, 2 and 3 seconds from
    // a single start, and the half-second one on frame 30.
    for (int i = 0; i < 200; ++i) tree.step(DT);
    EXPECT_EQ(fired, (std::vector<std::uint64_t>{30}));
    EXPECT_EQ(reps, 3);
}

namespace {
// The callers drop the returned Task at once, so the coroutine has to go on without it. It keeps
// plain pointers, which means the log must live as long as the coroutine may resume; the owner is
// handed to each wait, which ends with it.
platform::Task sequence(Node* owner, std::vector<std::string>* log) {
    log->push_back("start");
    co_await platform::wait(owner, 0.5);
    log->push_back("half");
    co_await platform::wait(owner, 1.0);
    log->push_back("done");
}
}  // namespace

TEST(SceneTree, CoroutineWaitsResumeOrEndWithTheirOwner) {
    SceneTree tree;
    std::vector<std::string> kept, dropped;
    auto* a = tree.root()->add(std::make_unique<Node>("a"));
    auto* b = tree.root()->add(std::make_unique<Node>("b"));
    sequence(a, &kept);
    sequence(b, &dropped);
    // 31 steps pass the first wait, due after 30, so both coroutines have logged "half" when b is
    // freed in the middle of its second wait.
    for (int i = 0; i < 31; ++i) tree.step(DT);
    b->queue_free();
    // Brings the total to 151 steps, well past the 90 that both waits need, so a missing "done"
    // means the coroutine ended and was not merely late.
    for (int i = 0; i < 120; ++i) tree.step(DT);
    EXPECT_EQ(kept, (std::vector<std::string>{"start", "half", "done"}));
    EXPECT_EQ(dropped, (std::vector<std::string>{"start", "half"}));
}

TEST(SceneTree, SceneSwitchCompletesAtEndOfFrame) {
    std::vector<std::string> log;  // outlives the tree, whose exit hooks write here
    SceneTree tree;
    tree.set_current_scene(std::make_unique<Recorder>("old", &log));
    log.clear();
    // Only asks for the switch: current_scene still gives the old scene until the step below has
    // run. The new scene becomes ready in that step but is not processed in it.
    tree.change_scene([&] { return std::make_unique<Recorder>("new", &log); });
    EXPECT_EQ(tree.current_scene()->name(), "old");
    tree.step(DT);
    // The old screen ran its frame, then left; the new one entered.
    EXPECT_EQ(log, (std::vector<std::string>{"process old", "exit old", "ready new"}));
    EXPECT_EQ(tree.current_scene()->name(), "new");
}

TEST(SceneTree, GroupsCountStopsAtEnoughAndForgetsRemovedTags) {
    SceneTree tree;
    std::vector<Node*> nodes;
    for (const char* name : {"a", "b", "c", "d"}) {
        nodes.push_back(tree.root()->add(std::make_unique<Node>(name)));
        nodes.back()->add_to_group("other");
        nodes.back()->add_to_group("watched");
    }
    nodes[1]->remove_from_group("watched");
    EXPECT_TRUE(nodes[1]->is_in_group("other"));
    EXPECT_FALSE(nodes[1]->is_in_group("watched"));
    EXPECT_EQ(nodes[1]->groups(), (std::vector<std::string>{"other"}));
    std::vector<std::string> asked;
    // Notes each node it is asked about, so the list shows how far the walk went, and turns down c
    // to keep asked and counted apart.
    const auto counts = [&](Node& n) {
        asked.push_back(n.name());
        return n.name() != "c";
    };
    const platform::GroupId watched = platform::group_id("watched");
    EXPECT_EQ(tree.count_in_group(watched, counts), 2u);  // a and d
    // b is not even asked, as its tag was removed; c is asked and refused.
    EXPECT_EQ(asked, (std::vector<std::string>{"a", "c", "d"}));
    asked.clear();
    // The last argument is the count that is enough: a is accepted first, so the other nodes are
    // not asked.
    EXPECT_EQ(tree.count_in_group(watched, counts, 1), 1u);
    EXPECT_EQ(asked, (std::vector<std::string>{"a"}));  // the walk ended at the first
    nodes[3]->queue_free();
    // Takes effect before any step: d is queued for freeing and no longer counted, which leaves a.
    EXPECT_EQ(tree.count_in_group(watched, counts), 1u);
}

TEST(SceneTree, GroupsListLiveNodesInTreeOrder) {
    SceneTree tree;
    auto* a = tree.root()->add(std::make_unique<Node>("a"));
    auto* b = a->add(std::make_unique<Node>("b"));
    auto* c = tree.root()->add(std::make_unique<Node>("c"));
    // Tagged in the reverse of tree order, so a group that kept the order of tagging would return
    // c, b, a.
    for (Node* n : {c, b, a}) n->add_to_group("_anomaly");
    auto nodes = tree.get_nodes_in_group("_anomaly");
    EXPECT_EQ(nodes, (std::vector<Node*>{a, b, c}));
    EXPECT_EQ(tree.root()->get_node("a/b"), b);
    // From b, the first ".." is a and the second is the root, where c is looked up.
    EXPECT_EQ(b->get_node("../../c"), c);
    EXPECT_EQ(b->path_from(tree.root()), "a/b");
}

namespace {
// Counts through a pointer, so the pause test can see whether a wait owned by a paused node has
// run out.
platform::Task count_after(Node* owner, double seconds, int* done) {
    co_await platform::wait(owner, seconds);
    ++*done;
}
}  // namespace

TEST(SceneTree, APausedSubtreeStandsStillWholeFramesWhileARunningChildGoesOn) {
    std::vector<std::string> log;
    SceneTree tree;
    auto* screen = tree.root()->add(std::make_unique<Recorder>("screen", &log));
    auto* map = screen->add(std::make_unique<Recorder>("map", &log));
    auto* popup = screen->add(std::make_unique<Recorder>("popup", &log));
    // Exempts the popup from its parent's Stop; map and tick keep the default mode and stand still
    // with the screen.
    popup->set_pause_mode(platform::PauseMode::Run);
    auto* tick = screen->add(std::make_unique<platform::Timer>("tick"));
    tick->wait_time = 0.5;
    int ticks = 0;
    tick->timeout.connect(tick->lifetime(), [&] { ++ticks; });
    tick->start();
    int waited = 0;
    count_after(map, 0.5, &waited);

    tree.step(DT);  // the popup's mode takes effect at the end of the first frame
    screen->set_pause_mode(platform::PauseMode::Stop);
    log.clear();
    tree.step(DT);  // asked for in this frame: the frame still runs whole
    EXPECT_EQ(log, (std::vector<std::string>{"process screen", "process map", "process popup"}));
    EXPECT_TRUE(map->is_paused());
    EXPECT_FALSE(popup->is_paused());

    log.clear();
    const int physics_before = map->physics;
    for (int i = 0; i < 120; ++i) tree.step(DT);
    // The list has exactly 120 entries, one per step, so any call from screen or map would break
    // the match.
    EXPECT_EQ(log, std::vector<std::string>(120, "process popup"));
    EXPECT_EQ(map->physics, physics_before);
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(waited, 0);
    // The timer ran in the two frames before the pause and lost nothing in the 120 after it: 30 -
    // 2 leaves 28 frames.
    EXPECT_NEAR(tick->time_left(), 0.5 - 2 * DT, 1e-9);

    screen->set_pause_mode(platform::PauseMode::Inherit);
    tree.step(DT);
    EXPECT_EQ(ticks, 0);
    // Together with the step above this makes 29 steps since the pause was lifted: enough for the
    // 28 frames left, but too few for a wait that had started over and needed 30.
    for (int i = 0; i < 28; ++i) tree.step(DT);
    EXPECT_EQ(ticks, 1) << "the half second went on from where it stood";
    EXPECT_EQ(waited, 1);
}

namespace {
// On its first frame, puts a new recorder below `under`, later in tree order than itself.
struct Spawner : Node {
    Spawner(Node* under, std::vector<std::string>* log) : Node("spawner"), under(under), log(log) {}
    void _process(double) override {
        // exchange clears the pointer before the child is added, so later frames add nothing.
        if (under) std::exchange(under, nullptr)->add_child(std::make_unique<Recorder>("late", log));
    }
    Node* under;
    std::vector<std::string>* log;
};
}  // namespace

TEST(SceneTree, WalksPassByPlainSubtreesYetReachEveryNodeThatSteps) {
    std::vector<std::string> log;
    SceneTree tree;
    // add returns the node it added, so the chain builds a/b and far is b, a plain node with
    // nothing of its own to step.
    auto* far = tree.root()->add(std::make_unique<Node>("a"))->add(std::make_unique<Node>("b"));
    auto* deep = far->add(std::make_unique<Recorder>("deep", &log));
    auto* d = tree.root()->add(std::make_unique<Node>("c"))->add(std::make_unique<Node>("d"));
    log.clear();
    tree.step(DT);
    EXPECT_EQ(log, (std::vector<std::string>{"process deep"}));
    // Only the recorder's steps are left for the walks to reach.
    EXPECT_EQ(tree.root()->steppers_in_subtree(Node::STEP_PROCESS), 1u);
    EXPECT_EQ(tree.root()->steppers_in_subtree(Node::STEP_PHYSICS), 1u);

    // A node put below a passed-by subtree later in the walk still steps in that same frame.
    auto* spawner = tree.root()->add(std::make_unique<Spawner>(d, &log));
    // Moved to the front so that it runs before the walk reaches c, whose subtree has nothing to
    // step until the spawner adds to it.
    tree.root()->move_child(spawner, 0);
    log.clear();
    tree.step(DT);
    // "ready late" comes first because adding a node below a live one runs _ready at once, inside
    // the spawner's _process.
    EXPECT_EQ(log, (std::vector<std::string>{"ready late", "process deep", "process late"}));

    deep->queue_free();
    log.clear();
    tree.step(DT);
    tree.step(DT);
    // Two frames: in the first, deep is already skipped and leaves after late has run; in the
    // second, only late is left.
    EXPECT_EQ(log, (std::vector<std::string>{"process late", "exit deep", "process late"}));
    EXPECT_EQ(tree.root()->steppers_in_subtree(Node::STEP_PROCESS), 2u) << "the spawner and the late recorder";
    // The counts have to fall again when a node leaves, all the way up its ancestors, or walks
    // would keep entering an empty branch.
    EXPECT_EQ(far->steppers_in_subtree(Node::STEP_PROCESS), 0u);
}
