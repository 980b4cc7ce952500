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

}  // namespace

Image::Image(int w, int h, std::uint32_t fill_rgba) : width(w), height(h) {
    rgba.resize(std::size_t(w > 0 ? w : 0) * (h > 0 ? h : 0) * 4);
    for (std::size_t i = 0; i < rgba.size(); i += 4) {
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
    if (w > MAX_SIDE || h > MAX_SIDE) {
        if (error)
            *error = std::to_string(w) + "x" + std::to_string(h) + " pixels, more than " +
                     std::to_string(MAX_SIDE) + " on a side";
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
    rows = std::max(rows, 1);
    // Room for the rows asked for so far, which the rows read lie within (an interlaced
    // picture's later passes go over rows the first one made room for).
    const std::size_t row_bytes = std::size_t(image_.width) * 4;
    image_.rgba.resize(std::min<std::size_t>(image_.height, image_.rgba.size() / row_bytes + std::size_t(rows)) *
                       row_bytes);
    if (wp_png_rows_read(rows_, image_.rgba.data(), std::uint32_t(rows), &finished, reason) != 0)
        error_ = std::string("not a readable PNG image (") + reason + ")";
    if (!finished) return false;
    wp_png_rows_close(rows_);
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
    const std::unique_ptr<unsigned char, void (*)(void*)> owned(out, std::free);
    return std::string(reinterpret_cast<const char*>(out), size);
}

bool Image::save_png(const std::string& path) const {
    std::string bytes = encode_png();
    return !bytes.empty() && fs::write_file_atomic(path, bytes);
}

}  // namespace platform
