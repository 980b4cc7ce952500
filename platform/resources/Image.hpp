#pragma once
// Image: pixels in memory, RGBA with 8 bits per channel, rows from the top.
// The form in which PNG files are read and screenshots are written.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class Image {
public:
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  ///< width * height * 4 bytes, top row first

    Image() = default;
    /// A width x height image filled with one RGBA value.
    Image(int w, int h, std::uint32_t fill_rgba = 0);

    bool empty() const { return width <= 0 || height <= 0; }
    /// The four bytes of the pixel at (x, y); no bounds check.
    const std::uint8_t* pixel(int x, int y) const { return &rgba[(std::size_t(y) * width + x) * 4]; }

    /// Decodes PNG bytes; nullopt when they are not a readable PNG.
    static std::optional<Image> decode_png(const std::string& bytes);
    /// Width and height from a PNG's header without decoding it; false when it is no PNG.
    static bool png_size(const std::string& bytes, int& width, int& height);
    /// The image as PNG bytes ("" for an empty image).
    std::string encode_png() const;
    /// Writes the image as a PNG file through the file layer; false on failure.
    bool save_png(const std::string& path) const;
};

}  // namespace platform
