/*
 * Reads and writes PNG pictures as RGBA bytes through the wp_png functions. The size is checked
 * first, so a picture with too long a side is refused before memory is reserved for it.
 * PngDecoding then works in portions: its constructor opens the rows, step() is called until it
 * returns true, and take() hands over the picture or the error. decode_png() runs that whole
 * sequence in one go.
 */
#include "platform/resources/Image.hpp"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <memory>
#include <new>

#include "platform/os/FileSystem.hpp"
#include "platform/resources/png_io.h"

namespace platform {
namespace {

const unsigned char* as_bytes(const std::string& s) { return reinterpret_cast<const unsigned char*>(s.data()); }

// Needs at least four bytes. Each goes through uint8_t because char may be signed, and 0x80 would
// otherwise spread its sign over the higher bits: 00 00 07 80 reads as 1920.
std::uint32_t big_endian(std::string_view b) {
    return std::uint32_t(std::uint8_t(b[0])) << 24 | std::uint32_t(std::uint8_t(b[1])) << 16 |
           std::uint32_t(std::uint8_t(b[2])) << 8 | std::uint32_t(std::uint8_t(b[3]));
}

bool side_too_long(std::uint32_t w, std::uint32_t h, std::string* error) {
    if (w <= Image::MAX_SIDE && h <= Image::MAX_SIDE) return false;
    if (error)
        *error = std::to_string(w) + "x" + std::to_string(h) + " pixels, more than " +
                 std::to_string(Image::MAX_SIDE) + " on a side";
    return true;
}

}  // namespace

Image::Image(int w, int h, std::uint32_t fill_rgba) : width(w), height(h) {
    // Negative sides count as zero here, so the buffer is empty, though width and height keep the
    // values given.
    rgba.resize(std::size_t(w > 0 ? w : 0) * (h > 0 ? h : 0) * 4);
    for (std::size_t i = 0; i < rgba.size(); i += 4) {
        // Red sits in the top byte: 0xFF000080 fills with red at half opacity.
        rgba[i + 0] = static_cast<std::uint8_t>(fill_rgba >> 24);
        rgba[i + 1] = static_cast<std::uint8_t>(fill_rgba >> 16);
        rgba[i + 2] = static_cast<std::uint8_t>(fill_rgba >> 8);
        rgba[i + 3] = static_cast<std::uint8_t>(fill_rgba);
    }
}

bool Image::png_size(const std::string& bytes, int& width, int& height, std::string* error) {
    char reason[WP_PNG_ERROR_SIZE] = "";
    std::uint32_t w = 0, h = 0;
    if (wp_png_read_size(as_bytes(bytes), bytes.size(), &w, &h, reason) != 0) {
        if (error) *error = std::string("not a readable PNG image (") + reason + ")";
        return false;
    }
    if (side_too_long(w, h, error)) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

bool Image::png_head_size(std::string_view head, std::uintmax_t file_size, int& width, int& height,
                          std::string* error) {
    static constexpr std::string_view SIGNATURE = "\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR";
    if (head.size() < PNG_HEAD_BYTES || head.substr(0, SIGNATURE.size()) != SIGNATURE) {
        if (error) *error = "not a readable PNG image (no PNG header)";
        return false;
    }
    // A PNG file has its width at byte 16 and its height at byte 20.
    const std::uint32_t w = big_endian(head.substr(16)), h = big_endian(head.substr(20));
    if (side_too_long(w, h, error)) return false;
    // Every pixel at 16-bit RGBA with a filter byte a row, twice over for compression that
    // does not pay and small chunks, and 16 MiB for text, colour profiles and the like.
    const std::uintmax_t most = 2 * (std::uintmax_t(w) * 8 + 1) * h + (std::uintmax_t(16) << 20);
    // For 1920x1080 the limit is 33,179,760 + 16,777,216 bytes, about 47.6 MiB.
    if (file_size > most) {
        if (error)
            *error = "a file of " + std::to_string(file_size >> 20) + " MiB, more than a " + std::to_string(w) + "x" +
                     std::to_string(h) + " picture can take";
        return false;
    }
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

std::optional<Image> Image::decode_png(const std::string& bytes, std::string* error) {
    PngDecoding decoding(bytes);
    decoding.step(std::numeric_limits<int>::max());
    return decoding.take(error);
}

PngDecoding::PngDecoding(const std::string& bytes) {
    // Failures are kept in error_ for take() to report, as a constructor has no result to return.
    if (!Image::png_size(bytes, image_.width, image_.height, &error_)) return;
    try {
        // Room for the whole picture, its bytes set row by row as they are decoded: setting
        // a full-HD picture's 8 MB at once took a web page's frame 3 ms.
        image_.rgba.reserve(std::size_t(image_.width) * image_.height * 4);
    } catch (const std::bad_alloc&) {
        error_ = "out of memory for " + std::to_string(image_.width) + "x" + std::to_string(image_.height) + " pixels";
        return;
    }
    char reason[WP_PNG_ERROR_SIZE] = "";
    if (wp_png_rows_open(as_bytes(bytes), bytes.size(), image_.width, image_.height, &rows_, reason) != 0)
        error_ = std::string("not a readable PNG image (") + reason + ")";
}

PngDecoding::~PngDecoding() { wp_png_rows_close(rows_); }

bool PngDecoding::step(int rows) {
    if (!rows_) return true;
    char reason[WP_PNG_ERROR_SIZE] = "";
    int finished = 0;
    // A zero or negative count still asks for one row, so a caller's loop moves on.
    rows = std::max(rows, 1);
    // Room for the rows asked for so far, which the rows read lie within (an interlaced
    // picture's later passes go over rows the first one made room for).
    const std::size_t row_bytes = std::size_t(image_.width) * 4;
    // The buffer's size tells how many rows were asked for before: at width 100 a row is 400
    // bytes, so 4000 bytes and 10 more rows give 20 rows. The cap at the height keeps this within
    // the reserved room, so the pixels are not moved.
    image_.rgba.resize(std::min<std::size_t>(image_.height, image_.rgba.size() / row_bytes + std::size_t(rows)) *
                       row_bytes);
    if (wp_png_rows_read(rows_, image_.rgba.data(), std::uint32_t(rows), &finished, reason) != 0)
        error_ = std::string("not a readable PNG image (") + reason + ")";
    if (!finished) return false;
    wp_png_rows_close(rows_);
    // A null rows_ marks the end: later step() calls return true at once, take() no longer refuses
    // for unread rows, and the destructor does not close this reader a second time.
    rows_ = nullptr;
    return true;
}

std::optional<Image> PngDecoding::take(std::string* error) {
    if (rows_ || !error_.empty()) {
        if (error) *error = error_.empty() ? "the picture is not decoded yet" : error_;
        return std::nullopt;
    }
    return std::move(image_);
}

std::string Image::encode_png(int level, bool drop_alpha) const {
    // A buffer shorter than its sides promise would be read past its end; the empty string stands
    // for failure.
    if (empty() || rgba.size() < std::size_t(width) * height * 4) return {};
    std::vector<std::uint8_t> rgb;
    if (drop_alpha) {
        rgb.reserve(std::size_t(width) * height * 3);
        for (std::size_t i = 0; i < rgba.size(); i += 4) rgb.insert(rgb.end(), &rgba[i], &rgba[i] + 3);
    }
    unsigned char* out = nullptr;
    std::size_t size = 0;
    char reason[WP_PNG_ERROR_SIZE] = "";
    if (wp_png_encode(drop_alpha ? rgb.data() : rgba.data(), width, height, drop_alpha ? 3 : 4, level, &out,
                      &size, reason) != 0)
        return {};
    // The encoder's buffer is released with free(), even if making the string throws.
    const std::unique_ptr<unsigned char, void (*)(void*)> owned(out, std::free);
    return std::string(reinterpret_cast<const char*>(out), size);
}

bool Image::save_png(const std::string& path) const {
    std::string bytes = encode_png();
    // Empty bytes mean the encoding failed, and then no file is written.
    return !bytes.empty() && fs::write_file_atomic(path, bytes);
}

}  // namespace platform
