#include "game/ui/CStatic.hpp"

#include <algorithm>
#include <map>

#include "game/core/GameContext.hpp"
#include "game/core/Program.hpp"
#include "platform/core/SimplexNoise.hpp"
#include "platform/nodes/Sprite.hpp"
#include "platform/render/Renderer.hpp"

namespace game {
namespace {
// Noise is sampled once a grain of GRAIN x GRAIN screen pixels: the
// grain of analogue static, at a sixteenth of the cost of every pixel.
constexpr double PERIOD = 7.0;  // in cells
constexpr int OCTAVES = 2;
constexpr double PERSISTENCE = 0.5;

// One noise sample a pixel of the picture; drawn GRAIN times its size with nearest-pixel sampling.
platform::PixelJob::Result make_frame(int cw, int ch, std::uint32_t seed) {
    platform::SimplexNoise noise(seed);
    platform::PixelJob::Result out;
    out.pixels.resize(static_cast<std::size_t>(cw) * ch);
    for (int cy = 0; cy < ch; ++cy)
        for (int cx = 0; cx < cw; ++cx) {
            const double v = noise.fractal(cx, cy, PERIOD, OCTAVES, PERSISTENCE);
            out.pixels[static_cast<std::size_t>(cy) * cw + cx] =
                static_cast<std::uint8_t>(std::clamp((v * 0.5 + 0.5) * 255.0, 0.0, 255.0));
        }
    return out;
}
}  // namespace

CStatic::CStatic(std::string name) : platform::AnimatedSprite(std::move(name)) { centered = false; }

const std::vector<std::shared_ptr<platform::Texture>>& CStatic::noise_frames(int w, int h) {
    static std::map<std::pair<int, int>, std::vector<std::shared_ptr<platform::Texture>>> cache;
    auto& frames = cache[{w, h}];
    if (!frames.empty()) return frames;
    // The pixels are made when first drawn, or ahead of that by the background jobs (see
    // _enter_tree): a run that never shows a static never makes one.
    const int cw = (w + GRAIN - 1) / GRAIN, ch = (h + GRAIN - 1) / GRAIN;
    for (int i = 0; i < FRAMES; ++i) {
        const auto seed = static_cast<std::uint32_t>(i);
        auto frame = platform::Texture::deferred(cw, ch, platform::Texture::Format::L8,
                                                 [cw, ch, seed] { return make_frame(cw, ch, seed); },
                                                 "static" + std::to_string(seed));
        frame->set_linear_filter(false);
        frames.push_back(std::move(frame));
    }
    return frames;
}

const std::vector<std::shared_ptr<platform::Texture>>& CStatic::ready_frames() {
    const auto size = Game().get_screen_size();
    const auto& frames = noise_frames(static_cast<int>(size.x), static_cast<int>(size.y));
    for (const auto& frame : frames) program().pictures().add(frame);
    return frames;
}

void CStatic::_enter_tree() {
    clear_animations();
    add_animation("idle", ready_frames(), FPS, true);
    play("idle");
}

void CStatic::_draw(platform::Renderer& renderer, const platform::Transform2D& xf, const platform::Color& tint) {
    const std::shared_ptr<platform::Texture> tex = current_texture();
    if (!tex || tex->empty()) return;
    renderer.draw_texture(xf, *tex, platform::Sprite::placed_rect(tex->size() * double(GRAIN), centered, offset),
                          platform::Rect2(), tint, flip_h, flip_v);
}

}  // namespace game
