/*
 * Checks when pictures of node subtrees, asked for through the tree, get drawn and which draw
 * calls they are made of. The scenes are drawn into a recording renderer, and a helper picks out
 * the calls that went into picture targets. A request is written down by the next draw and sent by
 * a later one, at most one picture a frame; the tests change or free the source between those
 * steps. A subtree that shows a viewport is the exception and is sent in the first draw.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "RecordingRenderer.hpp"
#include "platform/nodes/ColorRect.hpp"
#include "platform/nodes/Sprite.hpp"
#include "platform/nodes/Viewport.hpp"
#include "platform/nodes/ViewportDisplay.hpp"
#include "platform/scene/CanvasDrawer.hpp"
#include "platform/scene/SceneTree.hpp"

using namespace platform;
using Kind = RecordedCall::Kind;

namespace {

// The picture size is also how picture_draws() knows a picture target, so no other target in these
// tests may have it. The viewport below is 320 x 200.
constexpr int W = 256, H = 144;

// A camera as the desk has them: a hidden world of a sprite and a rectangle drawn through a
// material that takes the time.
struct Camera {
    // The three pointers are borrowed from the tree and go bad once the root is freed.
    Node2D* root;
    Sprite* sprite;
    ColorRect* glow;
};

Camera add_camera(Node* screen, const std::string& name, double x) {
    auto* root = screen->add(std::make_unique<Node2D>(name));
    // Hidden, so that the ordinary drawing of the scene passes over it; a request draws it all the
    // same.
    root->visible = false;
    auto* sprite = root->add(std::make_unique<Sprite>("sprite"));
    // The texture is named after its camera, which lets expect_same() tell the cameras apart.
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
            // A target of the picture size opens a new group; another size, or none, closes it.
            // Coming back to the same picture target would therefore open a second group. The size
            // is read from the record, since the target itself may be gone.
            inside = c.target && c.target_size == Vector2(W, H);
            if (inside) out.emplace_back();
        } else if (inside) {
            out.back().push_back(c);
        }
    }
    return out;
}

void expect_same(const std::vector<RecordedCall>& got, const std::vector<RecordedCall>& want) {
    // On a mismatch this leaves only the helper, not the test that called it, and keeps the loop
    // from reading past the end.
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
        // Both or neither must have a texture, or the next line could go through a null pointer.
        // The names are compared because the two scenes hold separate texture objects.
        ASSERT_EQ(got[i].texture == nullptr, want[i].texture == nullptr);
        if (got[i].texture) EXPECT_EQ(got[i].texture->name(), want[i].texture->name());
    }
}

struct Pictures : ::testing::Test {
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

// The desk asks for every camera in one frame; each picture is sent in a frame of its own
// after it, and shows the camera as it was when asked, whatever changed in between.
TEST_F(Pictures, AskedTogetherTheyComeOutOneAFrameAsTheyWereWhenAsked) {
    // The reference: the same cameras, nothing changing while their pictures are sent.
    SceneTree still;
    still.set_current_scene(std::make_unique<Node>("screen"));
    RecordingRenderer still_renderer;
    const Camera still_cams[] = {add_camera(still.current_scene(), "cam0", 200), add_camera(still.current_scene(), "cam1", 900)};
    // The other tree is stepped by the same 0.5 before its request, so what depends on the time is
    // equal in both.
    still.step(0.5);
    std::vector<std::shared_ptr<NodePicture>> still_pics;
    for (const Camera& c : still_cams) still_pics.push_back(still.pictures().request(c.root, W, H));
    std::vector<std::vector<RecordedCall>> reference;
    // The first draw only writes the pictures down and the next two send one each, so three frames
    // yield two groups, in the order asked.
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
    EXPECT_EQ(pics[0]->texture(), nullptr);

    // The records hold bare texture pointers and the sprites are about to drop these textures. A
    // picture lets go of what it draws from once sent, so without these references expect_same()
    // would read freed names.
    std::vector<std::shared_ptr<Texture>> as_asked;  // alive, so the test can read their names
    for (const Camera& c : cams) {
        as_asked.push_back(c.sprite->texture);
        // Every change here would show in a field that expect_same() compares: the origin, the
        // texture's name, the rectangle and the time.
        c.sprite->position += Vector2(50, 50);
        c.sprite->texture = Texture::from_image(Image(40, 20, 0xffffffff), "moved");
        c.glow->size = {10, 10};
        c.glow->material->set_float("time", 9.0);
    }
    tree.step(1.0);
    for (int sent = 0; sent < 2; ++sent) {
        draw();
        const auto draws = picture_draws(renderer);
        ASSERT_EQ(draws.size(), 1u) << "frame " << sent;
        expect_same(draws[0], reference[std::size_t(sent)]);
        EXPECT_NE(pics[std::size_t(sent)]->texture(), nullptr);
    }
    draw();
    EXPECT_TRUE(picture_draws(renderer).empty());
}

TEST_F(Pictures, ASourceGoneBeforeTheNextDrawGivesNoPictureOneGoneAfterStillComes) {
    const Camera early = add_camera(screen, "early", 100);
    const Camera late = add_camera(screen, "late", 100);
    auto early_pic = tree.pictures().request(early.root, W, H);
    auto late_pic = tree.pictures().request(late.root, W, H);
    early.root->queue_free();
    // Freed before any draw could write it down, so nothing is left to make a picture from.
    tree.step(0.1);  // the end of the frame frees it
    draw();
    // Watches the texture without keeping it alive. It has to be taken now, while the sprite still
    // exists.
    const std::weak_ptr<Texture> late_texture = late.sprite->texture;
    late.root->queue_free();
    tree.step(0.1);
    EXPECT_FALSE(late_texture.expired()) << "the written-down picture keeps what it draws from";
    draw();
    const auto draws = picture_draws(renderer);
    ASSERT_EQ(draws.size(), 1u);
    // Only the kind is looked at, because the texture that this call points to has been freed by
    // now.
    EXPECT_EQ(std::count_if(draws[0].begin(), draws[0].end(), [](auto& c) { return c.kind == Kind::Texture; }), 1);
    EXPECT_TRUE(late_texture.expired()) << "and lets go of it once sent";
    draw();
    EXPECT_TRUE(picture_draws(renderer).empty());
    EXPECT_EQ(early_pic->texture(), nullptr);
    EXPECT_NE(late_pic->texture(), nullptr);
}

// A viewport's picture is drawn again every frame: a picture showing one cannot wait.
TEST_F(Pictures, APictureOfAViewportsPictureIsDrawnAtOnce) {
    auto* vp = screen->add(std::make_unique<Viewport>("camera_viewport"));
    vp->size = {320, 200};
    auto* desk = screen->add(std::make_unique<Node2D>("desk"));
    auto* display = desk->add(std::make_unique<ViewportDisplay>("camera"));
    // Read from the display: one step up is the desk, two are the screen, where the viewport lies.
    display->viewport_path = "../../camera_viewport";
    display->size = {640, 400};
    auto pic = tree.pictures().request(desk, W, H);
    // One draw is enough here, where the pictures of the other tests need a second one.
    draw();
    const auto draws = picture_draws(renderer);
    ASSERT_EQ(draws.size(), 1u);
    const auto texture = std::find_if(draws[0].begin(), draws[0].end(), [](auto& c) { return c.kind == Kind::Texture; });
    ASSERT_NE(texture, draws[0].end());
    // It is the viewport's own texture that is drawn, not a copy kept from an earlier moment.
    EXPECT_EQ(texture->texture, vp->get_texture().get());
    EXPECT_NE(pic->texture(), nullptr);
}
