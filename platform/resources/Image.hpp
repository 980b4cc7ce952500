#pragma once
// Image: pixels in memory, RGBA with 8 bits per channel, rows from the top.
// The form in which PNG files are read and screenshots are written.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct wp_png_rows;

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

    /// The longest side of a picture that is decoded; a longer one is refused from its header.
    static constexpr int MAX_SIDE = 8192;

    /// PNG bytes in, RGBA pixels out; nullopt and *error (when given) the reason for a broken,
    /// short or oversized PNG or a failed allocation. Never throws.
    static std::optional<Image> decode_png(const std::string& bytes, std::string* error = nullptr);
    /// PNG bytes in, the size its header declares out, no pixel decoded; false and *error (when
    /// given) the reason when it is no PNG or a side is above MAX_SIDE.
    static bool png_size(const std::string& bytes, int& width, int& height, std::string* error = nullptr);
    /// The bytes of a PNG file up to the end of its header (signature and IHDR chunk).
    static constexpr std::size_t PNG_HEAD_BYTES = 33;
    /// The size the head of a PNG file declares, judged by png_size's rules and by the file's
    /// size: a file far larger than any PNG of that many pixels (a sparse file of gigabytes
    /// behind a small header) is refused before it is read. False and *error the reason.
    static bool png_head_size(std::string_view head, std::uintmax_t file_size, int& width, int& height,
                              std::string* error = nullptr);
    /// The image as PNG bytes ("" for an empty image or a failure); level is zlib's 0..9, and
    /// drop_alpha writes RGB for a picture known to be opaque (smaller files).
    std::string encode_png(int level = 6, bool drop_alpha = false) const;
    /// Writes the image as a PNG file through the file layer; false on failure.
    bool save_png(const std::string& path) const;
};

/// A PNG's pixels decoded a few rows at a time (as Image::decode_png does at once), for a
/// frame that has only a moment to spare.
class PngDecoding {
public:
    /// The bytes must outlive it.
    explicit PngDecoding(const std::string& bytes);
    ~PngDecoding();
    PngDecoding(const PngDecoding&) = delete;
    PngDecoding& operator=(const PngDecoding&) = delete;

    /// Decodes up to `rows` more rows; true once the picture is whole or found broken.
    bool step(int rows);
    /// Once step() said true: the image, or nullopt and *error (when given) the reason.
    std::optional<Image> take(std::string* error = nullptr);

private:
    Image image_;
    std::string error_;
    struct wp_png_rows* rows_ = nullptr;  // null once finished or broken
};

}  // namespace platform
