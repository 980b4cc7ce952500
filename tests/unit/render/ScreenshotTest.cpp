// Draws through the real GL renderer in the window's offscreen mode (no display
// needed; Mesa's software GL serves) and checks the picture. Skips itself where
// no GL ES 2 context can be had.
//
// The whole frame is also compared with tests/fixtures/render/screenshot_reference.png;
// after an intended change of the look, run the test once with
// WATCHPOST_UPDATE_REFERENCES=1 to rewrite the reference, and look at it.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/core/Log.hpp"
#include "platform/os/FileSystem.hpp"
#include "platform/resources/PictureQueue.hpp"
#include "platform/resources/ResourceCache.hpp"
#include "OffscreenWindowTest.hpp"

using namespace platform;

namespace {
const std::string FIXTURES = std::string(WATCHPOST_TEST_FIXTURES) + "/render";

class Screenshot : public OffscreenWindowTest {
protected:
    // The pixel at (x, y) as r, g, b, a.
    static std::array<int, 4> at(const Image& img, int x, int y) {
        const std::uint8_t* p = img.pixel(x, y);
        return {p[0], p[1], p[2], p[3]};
    }
    static void expect_rgb(const Image& img, int x, int y, int r, int g, int b, int tol = 3) {
        const auto p = at(img, x, y);
        EXPECT_NEAR(p[0], r, tol) << "red at " << x << "," << y;
        EXPECT_NEAR(p[1], g, tol) << "green at " << x << "," << y;
        EXPECT_NEAR(p[2], b, tol) << "blue at " << x << "," << y;
    }
};

std::shared_ptr<Texture> grey_quarter() {
    auto t = Texture::from_pixels(2, 2, Texture::Format::RGBA8,
                                  std::vector<std::uint8_t>(16, 64), "grey");
    for (int i = 3; i < 16; i += 4) t->edit_pixels()[i] = 255;
    t->set_linear_filter(false);
    return t;
}

// The fixed test picture: every kind of draw call once.
void draw_scene(Renderer& r, Font& font, const std::shared_ptr<Material>& tinted,
                RenderTarget& target) {
    const Transform2D id;
    r.set_render_target(&target);
    r.clear(Color(0, 0, 1, 1));
    r.draw_rect(id, Rect2(0, 0, 20, 20), Color(0, 1, 0, 1));  // marks the target's top-left
    r.set_render_target(nullptr);

    r.draw_rect(id, Rect2(0, 0, 100, 100), Color(1, 0, 0, 1));
    auto grey = grey_quarter();
    r.draw_texture(id, *grey, Rect2(100, 0, 50, 50), Rect2(), Color(1, 1, 1, 1));
    r.draw_texture(id, *grey, Rect2(150, 0, 50, 50), Rect2(), Color(2, 2, 2, 1));
    r.draw_texture(id, *grey, Rect2(200, 0, 50, 50), Rect2(), Color(4, 4, 4, 1));
    r.draw_rect(id, Rect2(250, 0, 50, 50), Color(1, 1, 1, 0.5));
    r.draw_texture(id, *target.texture(), Rect2(300, 0, 200, 100), Rect2(), Color());
    r.draw_texture(Transform2D::translation({500, 0}), *target.texture(), Rect2(0, 0, 200, 100),
                   Rect2(), Color(), true, false);

    r.push_clip(Transform2D::translation({700, 0}), Rect2(0, 0, 50, 50));
    r.draw_rect(id, Rect2(650, 0, 200, 200), Color(1, 1, 0, 1));
    r.pop_clip();

    r.set_material(tinted);
    tinted->set_vec4("tint", Color(1, 0, 1, 1));
    r.draw_rect(id, Rect2(850, 0, 50, 50), Color(1, 1, 1, 1));
    r.clear_material();

    r.draw_text(id, font, 48, "Камера 3 — Cam", {50, 200}, Color(1, 1, 1, 1));
    r.draw_text(Transform2D::from_parts({900, 300}, 0.3, {1.5, 1.5}), font, 24, "Ёлка", {0, 0},
                Color(1, 0.5, 0.2, 1));
}

int count_differing(const Image& a, const Image& b, int tolerance) {
    int n = 0;
    for (std::size_t i = 0; i < a.rgba.size(); i += 4)
        for (int c = 0; c < 3; ++c)
            if (std::abs(int(a.rgba[i + c]) - int(b.rgba[i + c])) > tolerance) {
                ++n;
                break;
            }
    return n;
}
}  // namespace

TEST_F(Screenshot, DrawsWhatWasAskedFor) {
    auto font = Font::load("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    auto tinted = std::make_shared<Material>(Shader::load(FIXTURES + "/shaders/tinted"));
    auto target = r().create_render_target(200, 100);
    r().begin_frame(Color(0.1, 0.1, 0.15, 1));
    draw_scene(r(), *font, tinted, *target);
    r().end_frame();
    win_->present();
    const Image img = r().read_frame();
    ASSERT_EQ(img.width, 1920);
    ASSERT_EQ(img.height, 1080);

    expect_rgb(img, 50, 50, 255, 0, 0);
    expect_rgb(img, 125, 25, 64, 64, 64);    // texture as it is
    expect_rgb(img, 175, 25, 128, 128, 128); // tint 2 brightens
    expect_rgb(img, 225, 25, 255, 255, 255); // tint 4 saturates
    expect_rgb(img, 275, 25, 140, 140, 145); // half white over the clear colour
    expect_rgb(img, 310, 10, 0, 255, 0);     // the target's picture stands upright
    expect_rgb(img, 310, 90, 0, 0, 255);
    expect_rgb(img, 690, 10, 0, 255, 0);     // mirrored copy: the marker on the right
    expect_rgb(img, 510, 10, 0, 0, 255);
    expect_rgb(img, 720, 20, 255, 255, 0);   // inside the clip
    expect_rgb(img, 720, 80, 26, 26, 38);    // below it: untouched
    expect_rgb(img, 760, 20, 26, 26, 38);    // right of it: untouched
    expect_rgb(img, 875, 25, 255, 0, 255);   // material with a vec4 uniform
    expect_rgb(img, 1000, 600, 26, 26, 38);

    // The text lies in its measured box and is not empty there.
    const Vector2 box = font->measure("Камера 3 — Cam", 48);
    int lit = 0, stray = 0;
    for (int y = 180; y < 300; ++y)
        for (int x = 30; x < 50 + int(box.x) + 40; ++x) {
            const bool inside = x >= 50 && x < 50 + box.x && y >= 200 && y < 200 + box.y;
            const bool white = at(img, x, y)[0] > 200;
            lit += inside && white;
            stray += !inside && white;
        }
    EXPECT_GT(lit, 500);
    EXPECT_EQ(stray, 0);

    const std::string reference = FIXTURES + "/screenshot_reference.png";
    if (std::getenv("WATCHPOST_UPDATE_REFERENCES")) {
        ASSERT_TRUE(win_->screenshot(reference));
        GTEST_SKIP() << "reference rewritten: " << reference;
    }
    auto bytes = fs::read_file(reference);
    ASSERT_TRUE(bytes) << "missing " << reference << "; run with WATCHPOST_UPDATE_REFERENCES=1";
    auto ref = Image::decode_png(*bytes);
    ASSERT_TRUE(ref);
    ASSERT_EQ(ref->width, img.width);
    ASSERT_EQ(ref->height, img.height);
    // Software GL versions may round edges differently; the picture must not change.
    EXPECT_LT(count_differing(img, *ref, 24), img.width * img.height / 500);
}

TEST_F(Screenshot, WritesTheFrameAsPng) {
    r().begin_frame(Color(0, 0.5, 1, 1));
    r().draw_rect(Transform2D(), Rect2(1900, 1060, 20, 20), Color(1, 0, 0, 1));
    r().end_frame();
    const auto dir = std::filesystem::temp_directory_path() / "watchpost_render_test";
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "frame.png").string();
    ASSERT_TRUE(win_->screenshot(path));
    auto img = Image::decode_png(*fs::read_file(path));
    ASSERT_TRUE(img);
    EXPECT_EQ(img->width, 1920);
    EXPECT_EQ(img->height, 1080);
    expect_rgb(*img, 0, 0, 0, 128, 255);
    expect_rgb(*img, 1919, 1079, 255, 0, 0);  // bottom-right stays bottom-right
    std::filesystem::remove_all(dir);
}

TEST_F(Screenshot, GameShadersCompileAndBrokenOnesFallBack) {
    auto target = r().create_render_target(320, 180);
    const int errors = log::count(log::Level::Error);
    ResourceCache cache(WATCHPOST_DATA_ROOT);
    for (const char* name : {"engine/shaders/camera", "engine/shaders/glow", "engine/shaders/fatty"}) {
        SCOPED_TRACE(name);
        auto material = std::make_shared<Material>(cache.shader(name));
        // Built between frames, ahead of its first draw.
        r().prepare(*material->shader());
        EXPECT_NE(material->shader()->gpu_handle(), nullptr);
        material->set_float("time", 12.5);
        r().begin_frame(Color(0, 0, 0, 1));
        r().set_material(material);
        r().draw_texture(Transform2D(), *target->texture(), Rect2(0, 0, 320, 180), Rect2(), Color());
        r().end_frame();
        EXPECT_TRUE(material->shader()->valid());
        EXPECT_EQ(log::count(log::Level::Error), errors);
    }

    auto broken = std::make_shared<Material>(Shader::load(FIXTURES + "/shaders/broken.frag"));
    r().prepare(*broken->shader());
    for (int frame = 0; frame < 3; ++frame) {
        r().begin_frame(Color(0, 0, 0, 1));
        r().set_material(broken);
        r().draw_rect(Transform2D(), Rect2(0, 0, 10, 10), Color(0, 1, 0, 1));
        r().end_frame();
    }
    EXPECT_EQ(log::count(log::Level::Error), errors + 1);  // once, not once a frame
    EXPECT_FALSE(broken->shader()->valid());
    expect_rgb(r().read_frame(), 5, 5, 0, 255, 0);  // drawn as if without a material
}

// Pictures go up a band of rows at a time between frames; one drawn half way up is finished
// at its draw. Either way it shows as a picture put up at once.
TEST_F(Screenshot, APictureUpABandAtATimeDrawsAsOnePutUpAtOnce) {
    const int rows = 2 * PictureQueue::UPLOAD_ROWS + 5;
    auto striped = [rows] {
        std::vector<std::uint8_t> grey(std::size_t(rows) * 3);
        for (std::size_t i = 0; i < grey.size(); ++i) grey[i] = std::uint8_t((i / 3) * 2);
        auto t = Texture::from_pixels(3, rows, Texture::Format::L8, std::move(grey));
        t->set_linear_filter(false);
        return t;
    };
    auto banded = striped(), half_way = striped(), whole = striped();
    int bands = 1;
    while (!r().prepare(*banded, PictureQueue::UPLOAD_ROWS)) ++bands;
    EXPECT_EQ(bands, 3);
    EXPECT_FALSE(r().prepare(*half_way, PictureQueue::UPLOAD_ROWS));
    r().begin_frame(Color(0, 0, 0, 1));
    for (int i = 0; i < 3; ++i)
        r().draw_texture(Transform2D(), *std::array{banded, half_way, whole}[i], Rect2(10 * i, 0, 3, rows), Rect2(),
                         Color(1, 1, 1, 1));
    r().end_frame();
    const Image img = r().read_frame();
    for (int y : {0, PictureQueue::UPLOAD_ROWS - 1, PictureQueue::UPLOAD_ROWS, rows - 1})
        for (int i = 0; i < 3; ++i) {
            const int grey = (2 * y) % 256;
            expect_rgb(img, 10 * i + 1, y, grey, grey, grey, 0);
        }
}
