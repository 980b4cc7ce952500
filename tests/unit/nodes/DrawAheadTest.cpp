#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

#include "RecordingRenderer.hpp"
#include "platform/nodes/ColorRect.hpp"
#include "platform/nodes/Viewport.hpp"
#include "platform/nodes/ViewportDisplay.hpp"
#include "platform/resources/Font.hpp"
#include "platform/scene/CanvasDrawer.hpp"
#include "platform/scene/SceneTree.hpp"

using namespace platform;
using Kind = RecordedCall::Kind;

namespace {

const char* const DEJAVU = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// A game screen as the loader holds it while its map loads: a camera viewport with a
// picture in it, a display of it through the camera's look, an overlay; not in the tree.
struct PendingScreen : ::testing::Test {
    SceneTree tree;
    RecordingRenderer renderer;
    std::unique_ptr<Node> screen = std::make_unique<Node>("the_game");
    Viewport* viewport = nullptr;
    ViewportDisplay* display = nullptr;
    std::shared_ptr<Material> glow = std::make_shared<Material>(Shader::from_source("", "void main(){}", "glow"));

    void SetUp() override {
        tree.set_current_scene(std::make_unique<Node>("loading"));
        display = screen->add(std::make_unique<ViewportDisplay>("camera_view"));
        display->material = std::make_shared<Material>(Shader::from_source("", "void main(){}", "camera"));
        viewport = display->add(std::make_unique<Viewport>("camera_viewport"));
        viewport->size = {320, 180};
        viewport->add(std::make_unique<ColorRect>("in_camera"))->size = {10, 10};
        screen->add(std::make_unique<ColorRect>("overlay"))->size = {1920, 1080};
    }
    // One frame's spare time: the next piece of the queue.
    std::vector<RecordedCall> piece() {
        renderer.calls.clear();
        CanvasDrawer::draw_ahead(tree, renderer);
        return renderer.calls;
    }
};

bool uses(const std::vector<RecordedCall>& calls, const Material* m) {
    return std::any_of(calls.begin(), calls.end(),
                       [&](const RecordedCall& c) { return c.kind == Kind::Material && c.material == m; });
}

}  // namespace

TEST_F(PendingScreen, IsDrawnAheadOnePieceAFrameOffScreenThroughEveryLook) {
    auto font = Font::load(DEJAVU);
    ASSERT_TRUE(font && font->valid());
    tree.draw_ahead().request(screen.get(), {{display, glow}}, {{font, 46, "Backyard"}});

    // First the camera picture's target, and nothing drawn.
    EXPECT_TRUE(piece().empty());
    ASSERT_NE(viewport->get_texture(), nullptr);
    EXPECT_EQ(viewport->get_texture()->size(), Vector2(320, 180));
    const Texture* picture = viewport->get_texture().get();

    // Then the screen once: the viewport's world into its own target (kept for the first
    // frame), the rest through the camera's look into a small picture, never the screen's.
    auto calls = piece();
    std::vector<RecordedCall> targets;
    std::copy_if(calls.begin(), calls.end(), std::back_inserter(targets),
                 [](const RecordedCall& c) { return c.kind == Kind::Target; });
    ASSERT_EQ(targets.size(), 3u);
    EXPECT_EQ(targets[0].target->texture().get(), picture);
    ASSERT_NE(targets[1].target, nullptr);
    EXPECT_EQ(targets[1].target_size, Vector2(CanvasDrawer::AHEAD_WIDTH, CanvasDrawer::AHEAD_HEIGHT));
    EXPECT_EQ(targets[2].target, nullptr);  // the screen's picture is current again afterwards
    EXPECT_TRUE(uses(calls, display->material.get()));
    const auto rects = std::count_if(calls.begin(), calls.end(), [](const auto& c) { return c.kind == Kind::Rect; });
    EXPECT_EQ(rects, 2);
    EXPECT_EQ(viewport->get_texture().get(), picture);

    // Then the camera display through the look it takes in play, then the texts.
    calls = piece();
    EXPECT_TRUE(uses(calls, glow.get()));
    EXPECT_EQ(std::count_if(calls.begin(), calls.end(), [&](const auto& c) { return c.kind == Kind::Texture; }), 1);
    calls = piece();
    const auto texts = std::count_if(calls.begin(), calls.end(), [](const auto& c) { return c.kind == Kind::Text; });
    EXPECT_EQ(texts, 1);
    EXPECT_EQ(tree.draw_ahead().pending(), 0u);
    EXPECT_TRUE(piece().empty());
    EXPECT_EQ(renderer.frames_ended, 0);
}

TEST_F(PendingScreen, LetGoOfBeforeItsTurnIsPassedOver) {
    tree.draw_ahead().request(screen.get(), {{display, glow}});
    EXPECT_TRUE(piece().empty());  // the targets
    screen.reset();                // a shift left while its map loads
    EXPECT_TRUE(piece().empty());
    EXPECT_EQ(tree.draw_ahead().pending(), 0u);
}

TEST_F(PendingScreen, AProgramThatNeverDrawsKeepsOnlyTheScreensStillThere) {
    // Shift after shift headless: each loader's screen asked for, none drawn.
    for (int shift = 0; shift < 5; ++shift) {
        auto pending = std::make_unique<Node>("the_game");
        tree.draw_ahead().request(pending.get());
    }
    tree.draw_ahead().request(screen.get());
    EXPECT_EQ(tree.draw_ahead().pending(), 2u);  // the targets and the drawing of the one still there
}
