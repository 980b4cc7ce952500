#include "platform/resources/Texture.hpp"

#include "platform/core/Log.hpp"
#include "platform/os/FileSystem.hpp"

namespace platform {

std::shared_ptr<Texture> Texture::load(const std::string& path) {
    auto bytes = fs::read_file(path);
    int w = 0, h = 0;
    auto tex = left_out(path);
    std::string reason = "file cannot be read";
    if (!bytes || !Image::png_size(*bytes, w, h, &reason)) {
        log::error("texture " + path + ": " + reason);
        return tex;
    }
    tex->width_ = w;
    tex->height_ = h;
    tex->format_ = Format::RGBA8;
    tex->encoded_ = std::move(*bytes);
    return tex;
}

void Texture::decode_if_needed() const {
    if (encoded_.empty()) return;
    const std::string bytes = std::move(encoded_);
    encoded_.clear();
    std::string reason;
    auto image = Image::decode_png(bytes, &reason);
    if (image) {
        pixels_ = std::move(image->rgba);
        return;
    }
    // A body that does not decode makes the empty texture, as a broken file would at load.
    log::error("texture " + name_ + ": " + reason);
    width_ = 0;
    height_ = 0;
    pixels_.clear();
}

std::shared_ptr<Texture> Texture::left_out(std::string name) {
    auto tex = std::make_shared<Texture>();
    tex->name_ = std::move(name);
    return tex;
}

std::shared_ptr<Texture> Texture::from_image(Image image, std::string name) {
    return from_pixels(image.width, image.height, Format::RGBA8, std::move(image.rgba),
                       std::move(name));
}

std::shared_ptr<Texture> Texture::from_pixels(int w, int h, Format format,
                                              std::vector<std::uint8_t> pixels,
                                              std::string name) {
    auto tex = std::make_shared<Texture>();
    tex->name_ = std::move(name);
    tex->format_ = format;
    if (w <= 0 || h <= 0 || pixels.size() != std::size_t(w) * h * channels(format)) {
        log::error("texture " + tex->name_ + ": pixel data does not match its size");
        return tex;
    }
    tex->width_ = w;
    tex->height_ = h;
    tex->pixels_ = std::move(pixels);
    return tex;
}

std::shared_ptr<Texture> Texture::gpu_only(int w, int h, std::string name) {
    auto tex = std::make_shared<Texture>();
    tex->name_ = std::move(name);
    tex->width_ = w > 0 ? w : 0;
    tex->height_ = h > 0 ? h : 0;
    return tex;
}

void Texture::replace_pixels(int w, int h, std::vector<std::uint8_t> pixels) {
    if (w <= 0 || h <= 0 || pixels.size() != std::size_t(w) * h * channels(format_)) {
        log::error("texture " + name_ + ": replacement pixels do not match their size");
        return;
    }
    width_ = w;
    height_ = h;
    pixels_ = std::move(pixels);
    ++version_;
}

void Texture::uploaded() const {
    // A texture that keeps its pixels must have them decoded before the file goes.
    if (keep_pixels_) decode_if_needed();
    encoded_.clear();
    if (!keep_pixels_) {
        pixels_.clear();
        pixels_.shrink_to_fit();
    }
}

}  // namespace platform
