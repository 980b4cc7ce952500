// A lost GL context through the real renderer in the window's offscreen mode: the
// window drops its context and makes a new one, and the same drawing must give the
// same picture (pictures decoded again from their files, generated ones made again,
// the glyph atlas, shaders and render targets built again).

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "platform/core/Log.hpp"
#include "platform/render/GLES2Renderer.hpp"
#include "OffscreenWindowTest.hpp"

using namespace platform;

namespace {
const std::string FIXTURES = std::string(WATCHPOST_TEST_FIXTURES);

class ContextLoss : public OffscreenWindowTest {};

// A generated picture: a gradient of grey, made anew each time it is asked for.
std::shared_ptr<Texture> generated_ramp() {
    return Texture::deferred(64, 1, Texture::Format::L8, [] {
        PixelJob::Result out;
        for (int x = 0; x < 64; ++x) out.pixels.push_back(std::uint8_t(x * 4));
        return out;
    });
}

struct Scene {
    std::shared_ptr<Texture> sprite = Texture::load(FIXTURES + "/screenshot/sprite.png");
    std::shared_ptr<Texture> ramp = generated_ramp();
    std::shared_ptr<Font> font = Font::load("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    std::shared_ptr<Material> tinted =
        std::make_shared<Material>(Shader::load(FIXTURES + "/render/shaders/tinted"));
    std::shared_ptr<RenderTarget> target;

    Image draw(Renderer& r) {
        if (!target) target = r.create_render_target(200, 100);
        const Transform2D id;
        r.begin_frame(Color(0.1, 0.1, 0.15, 1));
        r.set_render_target(target.get());
        r.clear(Color(0, 0, 1, 1));
        r.draw_texture(id, *sprite, Rect2(10, 10, 80, 80), Rect2(), Color(1, 1, 1, 1));
        r.set_render_target(nullptr);
        r.draw_texture(id, *target->texture(), Rect2(0, 0, 400, 200), Rect2(), Color());
        r.draw_texture(id, *ramp, Rect2(0, 300, 640, 50), Rect2(), Color(1, 1, 1, 1));
        tinted->set_vec4("tint", Color(1, 0.5, 0, 1));
        r.set_material(tinted);
        r.draw_texture(id, *sprite, Rect2(500, 0, 128, 128), Rect2(), Color(1, 1, 1, 1));
        r.clear_material();
        r.draw_text(id, *font, 48, "Камера 3 — Cam", {50, 400}, Color(1, 1, 1, 1));
        r.end_frame();
        return r.read_frame();
    }
};

int differing_pixels(const Image& a, const Image& b) {
    int n = 0;
    for (std::size_t i = 0; i < a.rgba.size(); i += 4)
        n += a.rgba[i] != b.rgba[i] || a.rgba[i + 1] != b.rgba[i + 1] || a.rgba[i + 2] != b.rgba[i + 2];
    return n;
}
}  // namespace

TEST_F(ContextLoss, ANewContextDrawsTheSamePicture) {
    Scene scene;
    const Image before = scene.draw(r());
    ASSERT_EQ(before.width, 1920);
    const int errors = log::count(log::Level::Error);

    ASSERT_TRUE(win_->recreate_context());
    const Image after = scene.draw(r());
    ASSERT_EQ(after.width, before.width);
    EXPECT_EQ(differing_pixels(before, after), 0);
    EXPECT_EQ(log::count(log::Level::Error), errors);

    // Twice over: the pictures were dropped again after their second upload.
    ASSERT_TRUE(win_->recreate_context());
    EXPECT_EQ(differing_pixels(before, scene.draw(r())), 0);
}

TEST_F(ContextLoss, ADeviceResetFromTheSystemIsSurvived) {
    Scene scene;
    const Image before = scene.draw(r());
    SDL_Event reset{};
    reset.type = SDL_RENDER_DEVICE_RESET;
    SDL_PushEvent(&reset);
    InputState input;
    std::vector<WindowEvent> events;
    const int warnings = log::count(log::Level::Warning);
    win_->poll(input, events);
    EXPECT_EQ(log::count(log::Level::Warning), warnings + 1) << "the reset did not reach the renderer";
    EXPECT_EQ(differing_pixels(before, scene.draw(r())), 0);
}

TEST_F(ContextLoss, NothingIsDrawnWhileLostAndTargetsMadeMeanwhileComeBack) {
    auto& gl = static_cast<GLES2Renderer&>(r());
    Scene scene;
    const Image before = scene.draw(r());
    gl.context_lost();
    EXPECT_FALSE(gl.ok());
    // The frame loop goes on while lost: every call is taken and nothing is drawn or read.
    auto made_while_lost = r().create_render_target(32, 32);
    ASSERT_NE(made_while_lost, nullptr);
    EXPECT_TRUE(r().read_frame().rgba.empty());
    scene.draw(r());

    // The old context still stands here, so this is a renderer that forgot all its objects.
    ASSERT_TRUE(gl.context_restored());
    EXPECT_EQ(differing_pixels(before, scene.draw(r())), 0);
    r().begin_frame(Color(0, 0, 0, 1));
    r().set_render_target(made_while_lost.get());
    r().clear(Color(1, 0, 0, 1));
    r().set_render_target(nullptr);
    r().draw_texture(Transform2D(), *made_while_lost->texture(), Rect2(0, 0, 32, 32), Rect2(), Color());
    r().end_frame();
    const Image img = r().read_frame();
    EXPECT_EQ(img.pixel(16, 16)[0], 255);
    EXPECT_EQ(img.pixel(16, 16)[1], 0);
}
