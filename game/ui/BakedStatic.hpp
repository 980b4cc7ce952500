#pragma once
// The static's first frame for the shipped screen, made at build time by
// tools/bake_static_frame.cpp from make_static_frame, so that the first
// picture of the game shows it without making it. A build that cannot run its
// own tools (the web page) bakes none (width 0): there it is made at run time.

#include <cstdint>

namespace game {

struct BakedStaticFrame {
    int width = 0;
    int height = 0;
    std::uint32_t seed = 0;
    const std::uint8_t* pixels = nullptr;  ///< width x height luminance bytes
};

extern const BakedStaticFrame BAKED_STATIC_FRAME;

}  // namespace game
