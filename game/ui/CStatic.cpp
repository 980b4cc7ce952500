#include "game/ui/CStatic.hpp"

#include <algorithm>
#include <map>
#include <system_error>
#include <thread>

#include "game/core/GameContext.hpp"
#include "game/core/Program.hpp"
#include "platform/core/SimplexNoise.hpp"

namespace game {
namespace {
// Noise is sampled on a grid of CELL pixels and each sample fills its cell: the
// grain of analogue static, at a sixteenth of the cost of every pixel.
constexpr int CELL = 3;
constexpr double PERIOD = 7.0;  // in cells
constexpr int OCTAVES = 2;
constexpr double PERSISTENCE = 0.5;

std::shared_ptr<platform::Texture> make_frame(int w, int h, std::uint32_t seed) {
    platform::SimplexNoise noise(seed);
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(w) * h);
    const int cw = (w + CELL - 1) / CELL, ch = (h + CELL - 1) / CELL;
    for (int cy = 0; cy < ch; ++cy) {
        for (int cx = 0; cx < cw; ++cx) {
            const double v = noise.fractal(cx, cy, PERIOD, OCTAVES, PERSISTENCE);
            const auto grey = static_cast<std::uint8_t>(std::clamp((v * 0.5 + 0.5) * 255.0, 0.0, 255.0));
            for (int y = cy * CELL; y < std::min(h, (cy + 1) * CELL); ++y)
                for (int x = cx * CELL; x < std::min(w, (cx + 1) * CELL); ++x)
                    pixels[static_cast<std::size_t>(y) * w + x] = grey;
        }
    }
    return platform::Texture::from_pixels(w, h, platform::Texture::Format::L8, std::move(pixels),
                                          "static" + std::to_string(seed));
}
}  // namespace

CStatic::CStatic(std::string name) : platform::AnimatedSprite(std::move(name)) { centered = false; }

const std::vector<std::shared_ptr<platform::Texture>>& CStatic::noise_frames(int w, int h) {
    static std::map<std::pair<int, int>, std::vector<std::shared_ptr<platform::Texture>>> cache;
    auto& frames = cache[{w, h}];
    if (!frames.empty()) return frames;
    frames.resize(FRAMES);
    // Ten frames of noise are the bulk of the start-up; on the desktop they are made side
    // by side. One thread makes them all where there are no others (the web page).
    auto make = [&frames, w, h](int i) { frames[i] = make_frame(w, h, static_cast<std::uint32_t>(i)); };
#if !defined(__EMSCRIPTEN__) || defined(__EMSCRIPTEN_PTHREADS__)
    if (std::thread::hardware_concurrency() > 1) {
        std::vector<std::thread> workers;
        try {
            for (int i = 0; i < FRAMES; ++i) workers.emplace_back(make, i);
        } catch (const std::system_error&) {
            // No more threads: the rest is made here.
        }
        for (auto& t : workers) t.join();
        for (int i = 0; i < FRAMES; ++i)
            if (!frames[i]) make(i);
        return frames;
    }
#endif
    for (int i = 0; i < FRAMES; ++i) make(i);
    return frames;
}

void CStatic::_enter_tree() {
    const auto size = Game().get_screen_size();
    clear_animations();
    add_animation("idle", noise_frames(static_cast<int>(size.x), static_cast<int>(size.y)), FPS, true);
    play("idle");
}

}  // namespace game
