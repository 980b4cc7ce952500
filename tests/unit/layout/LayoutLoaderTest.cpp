/*
 * Builds node trees from fixture layouts on disk and checks their names, typed properties, groups,
 * log output and independence from each other. Each test gets a fresh LayoutLoader rooted at the
 * fixture folder, after SetUp has registered the node classes that the layouts name. Log
 * expectations are differences from a LogCounts taken just before the build, because the counters
 * run on across tests. Tests of warnings and errors also capture stderr and search it for the
 * path, section and detail that locate the problem.
 */
#include <gtest/gtest.h>

#include "platform/core/Log.hpp"
#include "platform/layout/LayoutLoader.hpp"
#include "platform/nodes/AnimationPlayer.hpp"
#include "platform/os/FileSystem.hpp"
#include "unit/layout/TestClasses.hpp"

using namespace platform;
using namespace layout_test;

namespace {

const std::string kRoot = std::string(WATCHPOST_TEST_FIXTURES) + "/layout";

// The member initialisers read the totals at construction, so create this right before the action
// to be measured. With 4 errors logged by then and 5 now, new_errors() gives 1.
struct LogCounts {
    int errors = log::count(log::Level::Error);
    int warnings = log::count(log::Level::Warning);
    int new_errors() const { return log::count(log::Level::Error) - errors; }
    int new_warnings() const { return log::count(log::Level::Warning) - warnings; }
};

// Keeps sibling order, so comparing the result with a list checks the order of the children as
// well as their names.
std::vector<std::string> child_names(const Node& n) {
    std::vector<std::string> out;
    for (const auto& c : n.children()) out.push_back(c->name());
    return out;
}

// The test framework constructs the fixture anew for each test, so no test sees layouts cached by
// another. The class registry is a singleton and does persist, which is why SetUp has to be
// repeatable.
class LayoutLoaderTest : public ::testing::Test {
protected:
    void SetUp() override { register_test_classes(); }
    LayoutLoader loader{kRoot};
};

TEST_F(LayoutLoaderTest, BuildsNestedTreeWithInstanceOverridesAndTypedProperties) {
    LogCounts logs;
    auto root = loader.instance("src/scenes/screen.layout");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(logs.new_errors(), 0);
    EXPECT_EQ(logs.new_warnings(), 0);

    EXPECT_STREQ(root->class_name(), "TestScreen");
    EXPECT_EQ(root->name(), "screen");  // the file's base name
    EXPECT_EQ(child_names(*root), (std::vector<std::string>{"box", "hud", "player"}));

    auto* hud = root->get_node_as<TestWidget>("hud");
    ASSERT_NE(hud, nullptr);
    // These components are exact binary fractions, so plain equality works without a tolerance.
    EXPECT_EQ(hud->offset, Vector2(10.0, -5.5));
    EXPECT_EQ(hud->tint, Color(1.0, 0.5, 0.25, 0.75));
    EXPECT_EQ(hud->count, 3);
    EXPECT_TRUE(hud->flag);
    EXPECT_EQ(hud->text, "Заголовок");
    // The expected dictionary is built separately, so this passes only if nested arrays and
    // dictionaries compare by content and not by handle.
    EXPECT_EQ(Variant(hud->data), Variant(Dictionary{{"a", Array{1, 2}}, {"b", Dictionary{{"c", "d"}}}}));
    EXPECT_EQ(hud->groups(), (std::vector<std::string>{"hud", "visible"}));
    EXPECT_EQ(child_names(*hud), (std::vector<std::string>{"ok", "last"}));

    // The packed button, renamed after its section; its own values, then the overrides.
    auto* ok = root->get_node_as<TestWidget>("hud/ok");
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->text, "OK");
    EXPECT_DOUBLE_EQ(ok->weight, 1.0);
    EXPECT_EQ(ok->groups(), (std::vector<std::string>{"_button", "extra"}));
    EXPECT_EQ(child_names(*ok), (std::vector<std::string>{"caption", "badge"}));
    auto* caption = root->get_node_as<TestWidget>("hud/ok/caption");
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->text, "caption");
    EXPECT_DOUBLE_EQ(caption->weight, 2.5);

    auto* player = root->get_node_as<AnimationPlayer>("player");
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->get_animation_list(), std::vector<std::string>{"anim"});
}

TEST_F(LayoutLoaderTest, PackedLayoutKeepsItsOwnRootNameAndParsesOnce) {
    auto button = loader.instance("src/packed/tbutton.layout");
    ASSERT_NE(button, nullptr);
    // Instanced directly, the root is named after its file; the same layout placed in the screen
    // above takes the section name "ok" instead.
    EXPECT_EQ(button->name(), "tbutton");
    // Compares the returned pointers, not the contents: a second parse would give another object
    // and fail here.
    EXPECT_EQ(loader.load("src/packed/tbutton.layout"), loader.load("src/packed/tbutton.layout"));
}

TEST_F(LayoutLoaderTest, InstancesAreIndependentOfEachOtherAndOfTheCache) {
    auto a = loader.instance("src/scenes/screen.layout");
    auto b = loader.instance("src/scenes/screen.layout");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    auto* ha = a->get_node_as<TestWidget>("hud");
    auto* hb = b->get_node_as<TestWidget>("hud");
    ASSERT_NE(ha, hb);
    // The setter keeps the dictionary handle it is given; changing it must not reach b or the cache.
    ha->data.set("a", "changed");
    // This writes through the inner dictionary's handle. A copy of the outer dictionary alone
    // would keep "a" apart but still share "b", so both levels are changed and checked.
    ha->data.get("b").as_dictionary().set("c", "changed");
    ha->offset = Vector2(0, 0);
    EXPECT_EQ(hb->data.get("a"), Variant(Array{1, 2}));
    EXPECT_EQ(hb->data.get("b"), Variant(Dictionary{{"c", "d"}}));
    EXPECT_EQ(hb->offset, Vector2(10.0, -5.5));
    // Built after the changes, so it would show them if they had reached the cached layout; b was
    // built earlier and could not prove that.
    auto c = loader.instance("src/scenes/screen.layout");
    EXPECT_EQ(c->get_node_as<TestWidget>("hud")->data.get("b"), Variant(Dictionary{{"c", "d"}}));
    // Animating one instance leaves the other alone.
    auto* pa = a->get_node_as<AnimationPlayer>("player");
    pa->play("anim");
    // The player is advanced by hand because these roots are in no running scene tree. Half a
    // second takes box's weight to 5.0 and fires one method call on a's own root.
    pa->_process(0.5);
    EXPECT_DOUBLE_EQ(a->get_node_as<TestWidget>("box")->weight, 5.0);
    EXPECT_DOUBLE_EQ(b->get_node_as<TestWidget>("box")->weight, 0.0);
    EXPECT_EQ(static_cast<TestScreen*>(a.get())->calls.size(), 1u);
    EXPECT_TRUE(static_cast<TestScreen*>(b.get())->calls.empty());
}

// Equality of the parsed layouts catches lost or altered entries, and equality of the texts shows
// that writing is stable. The written text is not compared with the file itself, so its formatting
// may differ. The layout with an unknown property belongs here because loading must keep a key
// that no class recognises.
TEST_F(LayoutLoaderTest, FormatRoundTrips) {
    for (const char* path : {"src/scenes/screen.layout", "src/packed/tbutton.layout", "src/bad/unknown_property.layout"}) {
        SCOPED_TRACE(path);
        auto packed = loader.load(path);
        ASSERT_NE(packed, nullptr);
        std::string text = packed->to_text();
        PackedLayout again;
        std::string error;
        ASSERT_TRUE(again.parse(text, "again", error)) << error;
        EXPECT_EQ(again, *packed);
        EXPECT_EQ(again.to_text(), text);
    }
}

TEST_F(LayoutLoaderTest, SectionWithoutKeysSurvivesRoundTrip) {
    PackedLayout layout;
    std::string error;
    // The last section has no keys, so a writer that emitted sections only where it had a key to
    // write would drop it. All three entries, ".", "ok" and "ok/caption", must come back.
    ASSERT_TRUE(layout.parse("[.]\ntype=\"TestWidget\"\n[ok]\ninstance=\"x.layout\"\n[ok/caption]\n", "t", error));
    ASSERT_EQ(layout.entries().size(), 3u);
    PackedLayout again;
    ASSERT_TRUE(again.parse(layout.to_text(), "t", error)) << error;
    EXPECT_EQ(again, layout);
}

TEST_F(LayoutLoaderTest, UnknownPropertyWarnsOnceAndTheBuildGoesOn) {
    LogCounts logs;
    testing::internal::CaptureStderr();
    auto root = loader.instance("src/bad/unknown_property.layout");
    // Ends the capture before the assertions: a failed ASSERT returns from the test and would
    // otherwise leave stderr captured.
    std::string out = testing::internal::GetCapturedStderr();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->name(), "renamed");
    EXPECT_EQ(static_cast<TestWidget*>(root.get())->text, "still set");
    EXPECT_EQ(logs.new_errors(), 0);
    EXPECT_EQ(logs.new_warnings(), 1);
    EXPECT_NE(out.find("src/bad/unknown_property.layout"), std::string::npos) << out;
    EXPECT_NE(out.find("[.]"), std::string::npos) << out;
    EXPECT_NE(out.find("colour"), std::string::npos) << out;
}

// The file is a bare name to which the test adds the folder and extension; every string in
// message_has must occur in the captured output.
struct BadCase {
    const char* file;
    std::vector<std::string> message_has;
};

TEST_F(LayoutLoaderTest, BrokenLayoutsLogOneErrorAndGiveNothing) {
    // Each case lists what a reader needs to find the mistake: usually the path and section, for a
    // syntax error the path and line, for a missing instance both the absent file and the section
    // asking for it, and for a cycle the whole chain back to its start.
    const std::vector<BadCase> cases = {
        {"unknown_class", {"src/bad/unknown_class.layout", "[child]", "NoSuchWidget"}},
        {"bad_parent", {"src/bad/bad_parent.layout", "[hud/child]", "\"hud\""}},
        {"syntax", {"src/bad/syntax.layout:6:"}},
        {"no_type", {"src/bad/no_type.layout", "[child]", "\"type\""}},
        {"abstract", {"src/bad/abstract.layout", "[.]", "TestAbstract"}},
        {"override_type", {"src/bad/override_type.layout", "[ok/caption]"}},
        {"wrong_instance_type", {"src/bad/wrong_instance_type.layout", "[ok]", "TestScreen"}},
        {"missing_instance", {"src/packed/nowhere.layout", "src/bad/missing_instance.layout [ok]"}},
        {"cycle_a", {"cycle", "src/bad/cycle_a.layout > src/bad/cycle_b.layout > src/bad/cycle_a.layout"}},
        {"no_root", {"src/bad/no_root.layout", "[child]", "[.]"}},
        {"bad_groups", {"src/bad/bad_groups.layout", "[.]", "groups"}},
        {"nowhere", {"src/bad/nowhere.layout"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        for (int attempt = 0; attempt < 2; ++attempt) {  // the second build comes from the cache
            // Taken anew for each attempt, so a failure remembered by the cache must be reported
            // again, once, and not silently return null.
            LogCounts logs;
            testing::internal::CaptureStderr();
            auto root = loader.instance(std::string("src/bad/") + c.file + ".layout");
            std::string out = testing::internal::GetCapturedStderr();
            EXPECT_EQ(root, nullptr);
            EXPECT_EQ(logs.new_errors(), 1) << out;
            for (const auto& part : c.message_has) EXPECT_NE(out.find(part), std::string::npos) << out;
        }
    }
}

}  // namespace
