/*
 * Draws small scene trees into a recording renderer and checks the calls it received: their order,
 * transforms, colours, clips and targets. A test builds nodes under the current scene, steps the
 * tree where time or freeing matters, draws, then reads the recorded calls. Later tests request
 * pictures of nodes and follow them over several draws: normally the first draw writes down what
 * the picture shows and a later one sends it, one picture a frame. Pictures that show a viewport
 * are drawn at once, and spare targets can be made ahead between frames.
 */
#include <gtest/gtest.h>

#include <algorithm>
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
    // Use distinct whole numbers as ids: the width is cast back to int when the drawn rectangles
    // are read.
    auto r = std::make_unique<ColorRect>("m" + std::to_string(int(id)));
    r->size = {id, 1};
    return r;
}

std::vector<int> drawn_ids(const RecordingRenderer& r) {
    std::vector<int> ids;
    for (const auto& c : r.of(Kind::Rect)) ids.push_back(int(c.rect.size.x));
    return ids;
}

// The tolerance is for rotations, since the cosine of pi / 2 in floating point is tiny but not
// zero.
void expect_near(const Vector2& a, const Vector2& b) {
    EXPECT_NEAR(a.x, b.x, 1e-9);
    EXPECT_NEAR(a.y, b.y, 1e-9);
}

// The tree owns the scene root and screen merely points to it. Nodes added in a test are likewise
// owned by their parents, so the raw pointers returned by add stay valid until the node is freed.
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
    // The drawer's transform must agree with the one the node computes for itself.
    expect_near(rects[0].xf.xform({0, 0}), rect->get_global_transform().xform({0, 0}));
    // Box sits 5 along inner's turned axis, so at (10, 5) within outer; doubled and moved by (100,
    // 50), that is (120, 60).
    expect_near(box->get_global_position(), {120, 60});

    // The setter has to undo every parent transform: (120, 70) less (100, 50) is (20, 20), halved
    // (10, 10), less inner's position (0, 10), and turned back a quarter (10, 0).
    box->set_global_position({120, 70});
    expect_near(box->position, {10, 0});
}

TEST_F(Drawing, TintsMultiplyDownAndSelfTintStaysWithItsNode) {
    auto* group = screen->add(std::make_unique<Node2D>("group"));
    group->modulate = Color(2.0, 1.0, 0.5, 1.0);
    // If this black leaked down to the child, the red, green and blue checked below would all be
    // 0.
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
    // Green is 1 from the group, 0.5 from the colour, 1 from modulate and 4 from self_modulate,
    // which makes 2. Blue is 0.5 * 1 * 2 * 1 = 1.
    EXPECT_DOUBLE_EQ(rects[0].color.g, 2.0);
    EXPECT_DOUBLE_EQ(rects[0].color.b, 1.0);
    EXPECT_DOUBLE_EQ(rects[0].color.a, 0.5);
    // The inherited tint leaves out both the rectangle's colour and its self_modulate: green stays
    // 1 here although 2 was drawn.
    EXPECT_EQ(rect->global_modulate(), Color(2.0, 1.0, 1.0, 1.0));
}

TEST_F(Drawing, HiddenOrFullyTransparentSubtreesAreNotDrawn) {
    auto* hidden = screen->add(std::make_unique<Node2D>("hidden"));
    hidden->visible = false;
    // add returns the node it added, so 2 becomes a child of 1 and the hidden subtree is two
    // levels deep.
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
    // Marker 1 was not hidden itself; the answer comes from its hidden parent.
    EXPECT_FALSE(dynamic_cast<CanvasItem*>(hidden->child(0))->is_visible_in_tree());
}

TEST_F(Drawing, LayersDrawByOrderNumberAndStartAfresh) {
    auto* tinted = screen->add(std::make_unique<Node2D>("tinted"));
    tinted->position = {500, 500};
    tinted->modulate = Color(0.5, 0.5, 0.5, 1.0);
    tinted->visible = false;  // a layer below a hidden item still shows
    // First in the tree but with the highest visible number, so it must be drawn last.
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
    // The last rectangle is marker 50. White at the origin shows that its layer took neither the
    // tint nor the 500 pixel offset of the node above it.
    EXPECT_EQ(rects.back().color, Color(1, 1, 1, 1));
    expect_near(rects.back().xf.origin, {0, 0});
}

TEST_F(Drawing, ViewportsDrawTheirWorldFirstAndDisplaysShowItThroughTheirMaterial) {
    auto* vp = screen->add(std::make_unique<Viewport>("camera_viewport"));
    vp->size = {320, 200};
    vp->add(marker(11));
    auto* display = screen->add(std::make_unique<ViewportDisplay>("camera"));
    // The path starts at the display, so ".." is the screen and the viewport is its sibling.
    display->viewport_path = "../camera_viewport";
    display->size = {640, 400};
    display->material = std::make_shared<Material>(Shader::from_source("", "void main(){}", "look"));
    display->add(marker(12));  // an overlay on the camera view, drawn plain
    // Advances the tree's clock, which the drawer passes to the material as its time; the 0.25 is
    // checked below.
    tree.step(0.25);
    draw();

    const auto& calls = renderer.calls;
    ASSERT_GE(calls.size(), 8u);
    // The viewport's pass comes first: set its target, clear, reset the material, draw marker 11,
    // then return to the screen with a null target. The display can then use a finished picture.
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
    // In the list of material calls, the one after the display's must be null, or marker 12 would
    // be drawn through the camera's shader.
    EXPECT_EQ((it + 1)->material, nullptr);  // cleared before the overlay
    EXPECT_EQ(drawn_ids(renderer), (std::vector<int>{11, 12}));
}

TEST_F(Drawing, ADisplayInsideItsOwnViewportShowsNothing) {
    auto* vp = screen->add(std::make_unique<Viewport>("vp"));
    auto* display = vp->add(std::make_unique<ViewportDisplay>("mirror"));
    // Such a display would have to read from the very target it is being drawn into, so it is
    // skipped.
    display->set_viewport(vp);
    display->size = {10, 10};
    const int errors = log::count(log::Level::Error);
    draw();
    draw();
    EXPECT_TRUE(renderer.of(Kind::Texture).empty());
    // Two draws but one new error: the problem is reported once, not every frame.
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
    // The clip rectangle is in the control's own coordinates; its place on screen comes from the
    // transform sent with it.
    EXPECT_EQ(push->rect, Rect2(0, 0, 200, 50));
    expect_near(push->xf.origin, {100, 100});
    // The calls must follow each other directly: push, the child, pop, and then marker 2, which
    // lies outside the list and must not be clipped.
    EXPECT_EQ(int((push + 1)->rect.size.x), 1);
    EXPECT_EQ((push + 2)->kind, Kind::PopClip);
    EXPECT_EQ(int((push + 3)->rect.size.x), 2);
}

TEST_F(Drawing, SpritesPlaceTheirPictureCentredOrFromTheCorner) {
    auto tex = Texture::from_image(Image(40, 20, 0xffffffff), "sheet");
    auto* s = screen->add(std::make_unique<Sprite>("s"));
    // Four frames across 40 pixels make cells 10 wide. Frame 6 is held to the last index, 3, so
    // the source starts at x = 30, and centring puts the corner at minus half the cell, (-5, -10).
    s->texture = tex;
    s->hframes = 4;
    s->frame = 6;  // beyond the sheet: its last cell
    EXPECT_EQ(s->source_rect(), Rect2(30, 0, 10, 20));
    EXPECT_EQ(s->get_rect(), Rect2(-5, -10, 10, 20));
    s->centered = false;
    s->offset = {1, 2};
    // The region now stands in for the whole sheet: its 40 by 10 pixels split into four cells, and
    // frame 1 starts at x = 10 within it, at the region's y of 10.
    s->region_enabled = true;
    s->region_rect = Rect2(0, 10, 40, 10);
    s->frame = 1;
    EXPECT_EQ(s->source_rect(), Rect2(10, 10, 10, 10));
    draw();
    const auto textures = renderer.of(Kind::Texture);
    ASSERT_EQ(textures.size(), 1u);
    // Uncentred, the picture starts at the offset and keeps the size of its cell.
    EXPECT_EQ(textures[0].rect, Rect2(1, 2, 10, 10));
    EXPECT_EQ(textures[0].src, Rect2(10, 10, 10, 10));
}

namespace {

// The size asked for in the picture tests. picture_draws recognises picture targets by it, so a
// viewport in those tests needs another size.
constexpr int W = 256, H = 144;

// A camera as the desk has them: a hidden world of a sprite and a rectangle drawn through a
// material that takes the time.
struct Camera {
    // The tree owns these nodes; once the root has been freed, none of the three pointers may be
    // used.
    Node2D* root;
    Sprite* sprite;
    ColorRect* glow;
};

Camera add_camera(Node* screen, const std::string& name, double x) {
    auto* root = screen->add(std::make_unique<Node2D>(name));
    // A hidden root keeps the camera off the screen, yet a picture requested of it must still show
    // it.
    root->visible = false;
    auto* sprite = root->add(std::make_unique<Sprite>("sprite"));
    // The name is derived from the camera's, because expect_same matches textures of two separate
    // trees by name.
    sprite->texture = Texture::from_image(Image(40, 20, 0xff8040ff), name + "_picture");
    sprite->position = {x, 300};
    auto* glow = root->add(std::make_unique<ColorRect>("glow"));
    glow->size = {100, 50};
    glow->material = std::make_shared<Material>(Shader::from_source("", "void main(){}", "glow"));
    return {root, sprite, glow};
}

// What went into each picture target in the renderer's last frame, call by call.
std::vector<std::vector<RecordedCall>> picture_draws(const RecordingRenderer& r) {
    std::vector<std::vector<RecordedCall>> out;
    bool inside = false;
    for (const auto& c : r.calls) {
        if (c.kind == Kind::Target) {
            // Each target call starts or ends a group. A null target, meaning the screen, or one
            // of another size stops the collecting until the next picture target.
            inside = c.target && c.target_size == Vector2(W, H);
            if (inside) out.emplace_back();
        } else if (inside) {
            out.back().push_back(c);
        }
    }
    return out;
}

// Compares two runs of the same scene made of different objects, so textures are matched by name
// and not by address. Positions and colours are compared exactly, since both runs do the same
// arithmetic.
void expect_same(const std::vector<RecordedCall>& got, const std::vector<RecordedCall>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(got[i].kind, want[i].kind);
        EXPECT_EQ(got[i].xf.origin, want[i].xf.origin);
        EXPECT_EQ(got[i].xf.x, want[i].xf.x);
        EXPECT_EQ(got[i].rect, want[i].rect);
        EXPECT_EQ(got[i].src, want[i].src);
        EXPECT_EQ(got[i].color, want[i].color);
        EXPECT_EQ(got[i].time_uniform, want[i].time_uniform);
        // Checked before the names, as the next step dereferences both textures.
        ASSERT_EQ(got[i].texture == nullptr, want[i].texture == nullptr);
        if (got[i].texture) {
            EXPECT_EQ(got[i].texture->name(), want[i].texture->name());
        }
    }
}

}  // namespace

// The desk asks for every camera in one frame; each picture is sent in a frame of its own
// after it, and shows the camera as it was when asked, whatever changed in between.
TEST_F(Drawing, PicturesAskedTogetherComeOutOneAFrameAsTheyWereWhenAsked) {
    // The reference: the same cameras, nothing changing while their pictures are sent.
    SceneTree still;
    still.set_current_scene(std::make_unique<Node>("screen"));
    RecordingRenderer still_renderer;
    const Camera still_cams[] = {add_camera(still.current_scene(), "cam0", 200), add_camera(still.current_scene(), "cam1", 900)};
    // The same step as in the tree under test, so that the recorded shader times can match.
    still.step(0.5);
    std::vector<std::shared_ptr<NodePicture>> still_pics;
    for (const Camera& c : still_cams) still_pics.push_back(still.pictures().request(c.root, W, H));
    std::vector<std::vector<RecordedCall>> reference;
    // Three frames for two pictures: the first only writes them down, the other two send one each.
    for (int frame = 0; frame < 3; ++frame) {
        CanvasDrawer::draw_tree(still, still_renderer);
        for (auto& p : picture_draws(still_renderer)) reference.push_back(std::move(p));
    }
    ASSERT_EQ(reference.size(), 2u);

    const Camera cams[] = {add_camera(screen, "cam0", 200), add_camera(screen, "cam1", 900)};
    tree.step(0.5);
    std::vector<std::shared_ptr<NodePicture>> pics;
    for (const Camera& c : cams) pics.push_back(tree.pictures().request(c.root, W, H));
    draw();
    EXPECT_TRUE(picture_draws(renderer).empty()) << "the frame the desk comes up only writes them down";
    // The handle exists from the request on, but it has no texture until its picture is sent.
    EXPECT_EQ(pics[0]->texture(), nullptr);

    std::vector<std::shared_ptr<Texture>> as_asked;  // alive, so the test can read their names
    for (const Camera& c : cams) {
        as_asked.push_back(c.sprite->texture);
        // Position, texture, size and shader time all change after the pictures were written down;
        // a draw that read the live nodes would differ from the reference in each.
        c.sprite->position += Vector2(50, 50);
        c.sprite->texture = Texture::from_image(Image(40, 20, 0xffffffff), "moved");
        c.glow->size = {10, 10};
        c.glow->material->set_float("time", 9.0);
    }
    // Moves the clock from 0.5 to 1.5, which must not show in the pictures either.
    tree.step(1.0);
    // Pictures are sent in the order they were requested, so the index picks the matching
    // reference.
    for (int sent = 0; sent < 2; ++sent) {
        draw();
        const auto draws = picture_draws(renderer);
        ASSERT_EQ(draws.size(), 1u) << "frame " << sent;
        expect_same(draws[0], reference[std::size_t(sent)]);
        EXPECT_NE(pics[std::size_t(sent)]->texture(), nullptr);
    }
    // A sent picture leaves the queue and is not drawn again.
    draw();
    EXPECT_TRUE(picture_draws(renderer).empty());
}

TEST_F(Drawing, APictureWhoseSourceIsGoneBeforeTheNextDrawIsNoneOneGoneAfterStillComes) {
    const Camera early = add_camera(screen, "early", 100);
    const Camera late = add_camera(screen, "late", 100);
    auto early_pic = tree.pictures().request(early.root, W, H);
    auto late_pic = tree.pictures().request(late.root, W, H);
    // Freed before any draw has written its picture down, so there is nothing left to send.
    early.root->queue_free();
    tree.step(0.1);  // the end of the frame frees it
    draw();
    // A weak pointer, so the test itself does not keep the texture alive. It has to be taken
    // before the step below frees the sprite.
    const std::weak_ptr<Texture> late_texture = late.sprite->texture;
    late.root->queue_free();
    tree.step(0.1);
    EXPECT_FALSE(late_texture.expired()) << "the written-down picture keeps what it draws from";
    draw();
    const auto draws = picture_draws(renderer);
    ASSERT_EQ(draws.size(), 1u);
    // One textured call shows that the sprite was drawn from the written-down copy although its
    // node is gone.
    EXPECT_EQ(std::count_if(draws[0].begin(), draws[0].end(), [](auto& c) { return c.kind == Kind::Texture; }), 1);
    EXPECT_TRUE(late_texture.expired()) << "and lets go of it once sent";
    draw();
    EXPECT_TRUE(picture_draws(renderer).empty());
    EXPECT_EQ(early_pic->texture(), nullptr);
    EXPECT_NE(late_pic->texture(), nullptr);
}

// A viewport's picture is drawn again every frame: a picture showing one cannot wait.
TEST_F(Drawing, APictureOfAViewportsPictureIsDrawnAtOnce) {
    auto* vp = screen->add(std::make_unique<Viewport>("camera_viewport"));
    vp->size = {320, 200};
    auto* desk = screen->add(std::make_unique<Node2D>("desk"));
    auto* display = desk->add(std::make_unique<ViewportDisplay>("camera"));
    // Two levels up: from the display to the desk, then to the screen that holds the viewport.
    display->viewport_path = "../../camera_viewport";
    display->size = {640, 400};
    auto pic = tree.pictures().request(desk, W, H);
    // A single draw is enough here, where an ordinary picture would take two.
    draw();
    const auto draws = picture_draws(renderer);
    ASSERT_EQ(draws.size(), 1u);
    const auto texture = std::find_if(draws[0].begin(), draws[0].end(), [](auto& c) { return c.kind == Kind::Texture; });
    ASSERT_NE(texture, draws[0].end());
    // The picture draws from the viewport's own texture, not a copy. Put off to a later frame, it
    // would show whatever the viewport held by then.
    EXPECT_EQ(texture->texture, vp->get_texture().get());
    EXPECT_NE(pic->texture(), nullptr);
}

// The desk's pictures go into targets made between the frames before, not by the frames
// that send them.
TEST_F(Drawing, PicturesGoIntoTheSpareTargetsMadeBetweenFrames) {
    const Camera cam = add_camera(screen, "cam0", 200);
    // Asks for one spare target of this size to be kept; draw_ahead makes it.
    tree.pictures().keep_ready(W, H, 1);
    CanvasDrawer::draw_ahead(tree, renderer);
    CanvasDrawer::draw_ahead(tree, renderer);  // one is enough
    // The second draw_ahead must add nothing. The two target calls are the spare being set and
    // then the null that releases it.
    const auto made = renderer.of(Kind::Target);
    ASSERT_EQ(made.size(), 2u) << "one spare, set to be cleared and let go of";
    const RenderTarget* spare = made[0].target;
    auto pic = tree.pictures().request(cam.root, W, H);
    // The first draw writes the picture down and the second sends it, so the calls searched below
    // are those of the sending frame.
    draw();
    draw();
    const auto sent = std::find_if(renderer.calls.begin(), renderer.calls.end(),
                                   [](auto& c) { return c.kind == Kind::Target && c.target_size == Vector2(W, H); });
    ASSERT_NE(sent, renderer.calls.end());
    // The same target as before, so the sending frame did not have to make one, and the picture
    // hands out that target's texture.
    EXPECT_EQ(sent->target, spare);
    EXPECT_EQ(pic->texture().get(), spare->texture().get());
}
