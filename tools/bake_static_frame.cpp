// Writes the C++ source of one frame of the static (see game/ui/BakedStatic.hpp).
//   watchpost-bake-static OUT.cpp CELLS_WIDE CELLS_HIGH SEED
#include <cstdio>
#include <cstdlib>
#include <string>

#include "game/ui/StaticNoise.hpp"

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: %s OUT.cpp CELLS_WIDE CELLS_HIGH SEED\n", argv[0]);
        return 2;
    }
    const int w = std::atoi(argv[2]), h = std::atoi(argv[3]);
    const auto seed = static_cast<std::uint32_t>(std::strtoul(argv[4], nullptr, 10));
    if (w <= 0 || h <= 0) {
        std::fprintf(stderr, "%s: the frame needs a size above 0\n", argv[0]);
        return 2;
    }
    const auto pixels = game::make_static_frame(w, h, seed);
    const std::string path = argv[1], partial = path + ".part";
    std::FILE* out = std::fopen(partial.c_str(), "w");
    if (!out) {
        std::perror(partial.c_str());
        return 1;
    }
    std::fprintf(out, "// Made by watchpost-bake-static at build time.\n#include \"game/ui/BakedStatic.hpp\"\n\n");
    std::fprintf(out, "namespace game {\nnamespace {\nconst std::uint8_t PIXELS[] = {\n");
    for (std::size_t i = 0; i < pixels.size(); ++i)
        std::fprintf(out, "%u,%s", unsigned(pixels[i]), i % 24 == 23 ? "\n" : "");
    std::fprintf(out, "};\n}  // namespace\n\nconst BakedStaticFrame BAKED_STATIC_FRAME{%d, %d, %uu, PIXELS};\n\n}  // namespace game\n",
                 w, h, unsigned(seed));
    // Written whole or not at all: a stopped build leaves no half frame behind.
    const bool written = !std::ferror(out);
    if (std::fclose(out) != 0 || !written || std::rename(partial.c_str(), path.c_str()) != 0) {
        std::perror(path.c_str());
        return 1;
    }
    return 0;
}
