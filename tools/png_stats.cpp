// watchpost-png-stats: numbers that tell a real picture from a blank one, for
// the screenshot scenarios: size, mean brightness and its spread (standard
// deviation), and with a second picture of the same size the mean absolute
// difference between the two (0..255).
//
//   watchpost-png-stats shot.png            -> "shot.png 1920 1080 41.2 30.5"
//   watchpost-png-stats a.png b.png         -> "a.png 1920 1080 41.2 30.5 27.9"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>

#include "platform/os/FileSystem.hpp"
#include "platform/resources/Image.hpp"

namespace {

std::optional<platform::Image> read_png(const char* path) {
    const auto bytes = platform::fs::read_file(path);
    auto image = bytes ? platform::Image::decode_png(*bytes) : std::nullopt;
    if (!image) std::fprintf(stderr, "watchpost-png-stats: %s is not a readable PNG\n", path);
    return image;
}

// Brightness of a pixel: the mean of its colour channels.
double brightness(const platform::Image& image, int x, int y) {
    const std::uint8_t* p = image.pixel(x, y);
    return (p[0] + p[1] + p[2]) / 3.0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2 && argc != 3) {
        std::fputs("usage: watchpost-png-stats FILE.png [OTHER.png]\n", stderr);
        return 2;
    }
    const auto a = read_png(argv[1]);
    if (!a) return 1;
    double sum = 0, sum_sq = 0;
    for (int y = 0; y < a->height; ++y)
        for (int x = 0; x < a->width; ++x) {
            const double v = brightness(*a, x, y);
            sum += v;
            sum_sq += v * v;
        }
    const double n = std::max(1.0, double(a->width) * a->height);
    const double mean = sum / n;
    std::printf("%s %d %d %.1f %.1f", argv[1], a->width, a->height, mean,
                std::sqrt(std::max(0.0, sum_sq / n - mean * mean)));
    if (argc == 3) {
        const auto b = read_png(argv[2]);
        if (!b) return 1;
        if (b->width != a->width || b->height != a->height) {
            std::fprintf(stderr, "\nwatchpost-png-stats: %s and %s differ in size\n", argv[1], argv[2]);
            return 1;
        }
        double diff = 0;
        for (int y = 0; y < a->height; ++y)
            for (int x = 0; x < a->width; ++x)
                for (int c = 0; c < 3; ++c) diff += std::abs(int(a->pixel(x, y)[c]) - int(b->pixel(x, y)[c]));
        std::printf(" %.1f", diff / (n * 3));
    }
    std::printf("\n");
    return 0;
}
