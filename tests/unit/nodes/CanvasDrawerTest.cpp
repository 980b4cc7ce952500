#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "RecordingRenderer.hpp"
#include "platform/core/Log.hpp"
#include "platform/nodes/ColorRect.hpp"
#include "platform/nodes/ScrollContainer.hpp"
#include "platform/nodes/Sprite.hpp"
#include "platform/nodes/Viewport.hpp"
#include "platform/nodes/ViewportDisplay.hpp"
#include "platform/scene/CanvasDrawer.hpp"
#include "platform/scene/CanvasLayer.hpp"
#include "platform/scene/SceneTree.hpp"

using namespace platform;
using Kind = RecordedCall::Kind;

namespace {

// A rectangle known by its width, so a test can tell what was drawn in which order.
std::unique_ptr<ColorRect> marker(double id) {
    auto r = std::make_unique<ColorRect>("m" + std::to_string(int(id)));
    r->size = {id, 1};
    return r;
}

std::vector<int> drawn_ids(const RecordingRenderer& r) {
    std::vector<int> ids;
    for (const auto& c : r.of(Kind::Rect)) ids.push_back(int(c.rect.size.x));
    return ids;
}

void expect_near(const Vector2& a, const Vector2& b) {
    EXPECT_NEAR(a.x, b.x, 1e-9);
    EXPECT_NEAR(a.y, b.y, 1e-9);
}

struct Drawing : ::testing::Test {
    SceneTree tree;
    RecordingRenderer renderer;
    Node* screen = nullptr;

    void SetUp() override {
        tree.set_current_scene(std::make_unique<Node>("screen"));
        screen = tree.current_scene();
    }
    void draw() { CanvasDrawer::draw_tree(tree, renderer); }
};

}  // namespace

TEST_F(Drawing, GlobalTransformsComposeDownTheTree) {
    auto* outer = screen->add(std::make_unique<Node2D>("outer"));
    outer->position = {100, 50};
    outer->scale = {2, 2};
    auto* plain = outer->add(std::make_unique<Node>("plain"));  // passes the transform through
    auto* inner = plain->add(std::make_unique<Node2D>("inner"));
    inner->position = {10, 0};
    inner->rotation = std::numbers::pi / 2;
    auto* box = inner->add(std::make_unique<Control>("box"));
    box->position = {5, 0};
    box->scale = {3, 1};
    auto* rect = box->add(marker(7));
    draw();

    const auto rects = renderer.of(Kind::Rect);
    ASSERT_EQ(rects.size(), 1u);
    // The rectangle's corner (1, 0) of the box: box scale 3, box at 5 along inner's x axis,
    // which after a quarter turn points down the screen, then outer's scale 2 and move.
    expect_near(rects[0].xf.xform({1, 0}), {100 + 2 * 10, 50 + 2 * (5 + 3)});
    expect_near(rects[0].xf.xform({0, 0}), rect->get_global_transform().xform({0, 0}));
    expect_near(box->get_global_position(), {120, 60});

    box->set_global_position({120, 70});
    expect_near(box->position, {10, 0});
}

TEST_F(Drawing, TintsMultiplyDownAndSelfTintStaysWithItsNode) {
    auto* group = screen->add(std::make_unique<Node2D>("group"));
    group->modulate = Color(2.0, 1.0, 0.5, 1.0);
    group->self_modulate = Color(0.0, 0.0, 0.0, 1.0);  // the group draws nothing, and it stays its own
    auto* rect = group->add(marker(1));
    rect->color = Color(1.0, 0.5, 1.0, 0.5);
    rect->modulate = Color(1.0, 1.0, 2.0, 1.0);
    rect->self_modulate = Color(1.0, 4.0, 1.0, 1.0);
    draw();

    const auto rects = renderer.of(Kind::Rect);
    ASSERT_EQ(rects.size(), 1u);
    // Channels above 1 reach the renderer as they are.
    EXPECT_DOUBLE_EQ(rects[0].color.r, 2.0);
    EXPECT_DOUBLE_EQ(rects[0].color.g, 2.0);
    EXPECT_DOUBLE_EQ(rects[0].color.b, 1.0);
    EXPECT_DOUBLE_EQ(rects[0].color.a, 0.5);
    EXPECT_EQ(rect->global_modulate(), Color(2.0, 1.0, 1.0, 1.0));
}

TEST_F(Drawing, HiddenOrFullyTransparentSubtreesAreNotDrawn) {
    auto* hidden = screen->add(std::make_unique<Node2D>("hidden"));
    hidden->visible = false;
    hidden->add(marker(1))->add(marker(2));
    auto* clear = screen->add(std::make_unique<Node2D>("clear"));
    clear->modulate.a = 0.0;
    auto* bright_child = clear->add(marker(3));
    bright_child->modulate.a = 5.0;  // 0 times anything is still nothing
    auto* shown = screen->add(marker(4));
    shown->add(marker(5))->visible = false;
    shown->self_modulate.a = 0.0;  // itself fully transparent, so not drawn: its children still show
    shown->add(marker(6));
    draw();
    EXPECT_EQ(drawn_ids(renderer), (std::vector<int>{6}));
    EXPECT_FALSE(dynamic_cast<CanvasItem*>(hidden->child(0))->is_visible_in_tree());
}

TEST_F(Drawing, LayersDrawByOrderNumberAndStartAfresh) {
    auto* tinted = screen->add(std::make_unique<Node2D>("tinted"));
    tinted->position = {500, 500};
    tinted->modulate = Color(0.5, 0.5, 0.5, 1.0);
    tinted->visible = false;  // a layer below a hidden item still shows
    auto* top = tinted->add(std::make_unique<CanvasLayer>("top"));
    top->layer = 5;
    top->add(marker(50));
    auto* under = screen->add(std::make_unique<CanvasLayer>("under"));
    under->layer = -1;
    under->add(marker(10));
    screen->add(marker(20));  // layer 0, although it comes after the layer -1 in the tree
    auto* one = screen->add(std::make_unique<CanvasLayer>("one"));
    one->layer = 1;
    one->add(marker(30));
    auto* gone = screen->add(std::make_unique<CanvasLayer>("gone"));
    gone->layer = 9;
    gone->visible = false;
    gone->add(marker(90));
    draw();

    EXPECT_EQ(drawn_ids(renderer), (std::vector<int>{10, 20, 30, 50}));
    const auto rects = renderer.of(Kind::Rect);
    EXPECT_EQ(rects.back().color, Color(1, 1, 1, 1));
    expect_near(rects.back().xf.origin, {0, 0});
}

TEST_F(Drawing, ViewportsDrawTheirWorldFirstAndDisplaysShowItThroughTheirMaterial) {
    auto* vp = screen->add(std::make_unique<Viewport>("camera_viewport"));
    vp->size = {320, 200};
    vp->add(marker(11));
    auto* display = screen->add(std::make_unique<ViewportDisplay>("camera"));
    display->viewport_path = "../camera_viewport";
    display->size = {640, 400};
    display->material = std::make_shared<Material>(Shader::from_source("", "void main(){}", "look"));
    display->add(marker(12));  // an overlay on the camera view, drawn plain
    tree.step(0.25);
    draw();

    const auto& calls = renderer.calls;
    ASSERT_GE(calls.size(), 8u);
    EXPECT_EQ(calls[0].kind, Kind::Target);
    ASSERT_NE(calls[0].target, nullptr);
    EXPECT_EQ(calls[0].target->size(), Vector2(320, 200));
    EXPECT_EQ(calls[1].kind, Kind::Clear);
    EXPECT_EQ(int(calls[3].rect.size.x), 11);  // after the world's fresh material state
    EXPECT_EQ(calls[4].kind, Kind::Target);
    EXPECT_EQ(calls[4].target, nullptr);

    const auto textures = renderer.of(Kind::Texture);
    ASSERT_EQ(textures.size(), 1u);
    EXPECT_EQ(textures[0].texture, vp->get_texture().get());
    EXPECT_EQ(textures[0].rect, Rect2(0, 0, 640, 400));
    const auto materials = renderer.of(Kind::Material);
    auto it = std::find_if(materials.begin(), materials.end(),
                           [&](const RecordedCall& c) { return c.material == display->material.get(); });
    ASSERT_NE(it, materials.end());
    EXPECT_DOUBLE_EQ(it->time_uniform, 0.25);
    EXPECT_EQ((it + 1)->material, nullptr);  // cleared before the overlay
    EXPECT_EQ(drawn_ids(renderer), (std::vector<int>{11, 12}));
}

TEST_F(Drawing, ADisplayInsideItsOwnViewportShowsNothing) {
    auto* vp = screen->add(std::make_unique<Viewport>("vp"));
    auto* display = vp->add(std::make_unique<ViewportDisplay>("mirror"));
    display->set_viewport(vp);
    display->size = {10, 10};
    const int errors = log::count(log::Level::Error);
    draw();
    draw();
    EXPECT_TRUE(renderer.of(Kind::Texture).empty());
    EXPECT_EQ(log::count(log::Level::Error), errors + 1);
}

TEST_F(Drawing, ClippingControlsClipTheirChildren) {
    auto* list = screen->add(std::make_unique<ScrollContainer>("list"));
    list->position = {100, 100};
    list->size = {200, 50};
    list->add(marker(1));
    screen->add(marker(2));
    draw();
    const auto& calls = renderer.calls;
    auto push = std::find_if(calls.begin(), calls.end(), [](auto& c) { return c.kind == Kind::PushClip; });
    ASSERT_NE(push, calls.end());
    EXPECT_EQ(push->rect, Rect2(0, 0, 200, 50));
    expect_near(push->xf.origin, {100, 100});
    EXPECT_EQ(int((push + 1)->rect.size.x), 1);
    EXPECT_EQ((push + 2)->kind, Kind::PopClip);
    EXPECT_EQ(int((push + 3)->rect.size.x), 2);
}

TEST_F(Drawing, SpritesPlaceTheirPictureCentredOrFromTheCorner) {
    auto tex = Texture::from_image(Image(40, 20, 0xffffffff), "sheet");
    auto* s = screen->add(std::make_unique<Sprite>("s"));
    s->texture = tex;
    s->hframes = 4;
    s->frame = 6;  // beyond the sheet: its last cell
    EXPECT_EQ(s->source_rect(), Rect2(30, 0, 10, 20));
    EXPECT_EQ(s->get_rect(), Rect2(-5, -10, 10, 20));
    s->centered = false;
    s->offset = {1, 2};
    s->region_enabled = true;
    s->region_rect = Rect2(0, 10, 40, 10);
    s->frame = 1;
    EXPECT_EQ(s->source_rect(), Rect2(10, 10, 10, 10));
    draw();
    const auto textures = renderer.of(Kind::Texture);
    ASSERT_EQ(textures.size(), 1u);
    EXPECT_EQ(textures[0].rect, Rect2(1, 2, 10, 10));
    EXPECT_EQ(textures[0].src, Rect2(10, 10, 10, 10));
}
