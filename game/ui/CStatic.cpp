#include "game/ui/CStatic.hpp"

#include <algorithm>
#include <cstddef>
#include <map>
#include <memory>

#include "game/core/GameContext.hpp"
#include "game/core/Program.hpp"
#include "game/ui/BakedStatic.hpp"
#include "game/ui/StaticNoise.hpp"
#include "platform/nodes/Sprite.hpp"
#include "platform/render/Renderer.hpp"

namespace game {
namespace {
// One noise sample a pixel of the picture (a grain of GRAIN x GRAIN screen pixels: the
// grain of analogue static, at a ninth of the cost of every pixel); drawn GRAIN times its
// size with nearest-pixel sampling. The first frame of the shipped screen is baked; the
// others are made ROWS_A_PIECE rows at a time (a frame with a moment to spare makes a piece).
constexpr int ROWS_A_PIECE = 24;

platform::PixelJob::Piece making_frame(int cw, int ch, std::uint32_t seed) {
    const BakedStaticFrame& baked = BAKED_STATIC_FRAME;
    if (baked.width == cw && baked.height == ch && baked.seed == seed)
        return [size = static_cast<std::size_t>(cw) * ch](platform::PixelJob::Result& out) {
            out.pixels.assign(BAKED_STATIC_FRAME.pixels, BAKED_STATIC_FRAME.pixels + size);
            return true;
        };
    auto noise = std::make_shared<const platform::SimplexNoise>(seed);
    return [cw, ch, noise, next = 0](platform::PixelJob::Result& out) mutable {
        out.pixels.resize(static_cast<std::size_t>(cw) * ch);
        const int rows = std::min(ROWS_A_PIECE, ch - next);
        make_static_rows(*noise, cw, next, rows, out.pixels.data() + static_cast<std::size_t>(next) * cw);
        next += rows;
        return next >= ch;
    };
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
        auto frame = platform::Texture::deferred_in_pieces(cw, ch, platform::Texture::Format::L8,
                                                           [cw, ch, seed] { return making_frame(cw, ch, seed); },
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
