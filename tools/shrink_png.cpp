// watchpost-shrink-png: makes a smaller copy of a screenshot for the docs by
// averaging whole blocks of pixels (the size must divide the picture's size),
// so the repository keeps pictures a quarter of the size of the game's.
//
//   watchpost-shrink-png shot.png docs/screenshots/russian_town_cam0.png 960 540

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/os/FileSystem.hpp"
#include "platform/resources/Image.hpp"

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fputs("usage: watchpost-shrink-png IN.png OUT.png WIDTH HEIGHT\n", stderr);
        return 2;
    }
    const int w = std::atoi(argv[3]);
    const int h = std::atoi(argv[4]);
    const auto bytes = platform::fs::read_file(argv[1]);
    const auto in = bytes ? platform::Image::decode_png(*bytes) : std::nullopt;
    if (!in) {
        std::fprintf(stderr, "watchpost-shrink-png: %s is not a readable PNG\n", argv[1]);
        return 1;
    }
    if (w <= 0 || h <= 0 || in->width % w != 0 || in->height % h != 0 || in->width / w != in->height / h) {
        std::fprintf(stderr, "watchpost-shrink-png: %dx%d is not %dx%d divided by a whole number\n", w, h,
                     in->width, in->height);
        return 2;
    }
    const int f = in->width / w;
    platform::Image out(w, h, 0x000000ff);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 3; ++c) {
                int sum = 0;
                for (int dy = 0; dy < f; ++dy)
                    for (int dx = 0; dx < f; ++dx) sum += in->pixel(x * f + dx, y * f + dy)[c];
                out.rgba[(std::size_t(y) * w + x) * 4 + c] = static_cast<std::uint8_t>((sum + f * f / 2) / (f * f));
            }
    // Screenshots are opaque: three channels, packed as tightly as the encoder can.
    const std::string png = out.encode_png(9, true);
    if (png.empty() || !platform::fs::write_file_atomic(argv[2], png)) {
        std::fprintf(stderr, "watchpost-shrink-png: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
