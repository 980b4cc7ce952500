/*
 * Makes textures whose pixels may not exist yet: the size is known at once, while a job in
 * pending_ makes the pixels when pixels() first asks or a worker runs it ahead. decode_if_needed()
 * takes that job's result once and keeps it only when its byte count fits the size. After the
 * renderer calls uploaded(), the pixels go unless they are kept, and remake_pixels() uses source_
 * to set up a new job. A failed load or decode is logged and leaves the texture empty.
 */
#include "platform/resources/Texture.hpp"

#include "platform/core/Log.hpp"
#include "platform/os/FileSystem.hpp"

namespace platform {
namespace {
// Rows of a picture decoded in one piece of a frame's spare time: a full-HD picture's
// 1080 come in 34 pieces of about half a millisecond each.
constexpr int PNG_ROWS_A_PIECE = 32;

// The decoding of a PNG file's bytes, a band of rows a piece.
std::shared_ptr<PixelJob> png_decoding(std::shared_ptr<const std::string> png) {
    // Each start of the job builds its own PngDecoding. The piece holds png too, so the bytes live
    // as long as the steps that work through them.
    return PixelJob::in_pieces([png = std::move(png)] {
        auto decoding = std::make_shared<PngDecoding>(*png);
        return PixelJob::Piece([png, decoding](PixelJob::Result& out) {
            if (!decoding->step(PNG_ROWS_A_PIECE)) return false;
            auto image = decoding->take(&out.error);
            if (image) out.pixels = std::move(image->rgba);
            if (out.error.empty() && out.pixels.empty()) out.error = "picture does not decode";
            return true;
        });
    });
}

// The file read again and decoded: only its path is kept, not its bytes.
std::shared_ptr<PixelJob> png_file_decoding(const std::string& path) {
    auto bytes = fs::read_file(path);
    // A failed read still gives a job, one whose result is only an error, so decode_if_needed()
    // logs it and empties the texture.
    if (!bytes) return std::make_shared<PixelJob>([] { return PixelJob::Result{{}, "file cannot be read again"}; });
    return png_decoding(std::make_shared<const std::string>(std::move(*bytes)));
}
}  // namespace

bool Texture::png_file_size(const std::string& path, int& width, int& height, std::string* reason) {
    std::uintmax_t file_size = 0;
    const auto head = fs::read_file_head(path, Image::PNG_HEAD_BYTES, file_size);
    if (!head) {
        if (reason) *reason = "file cannot be read";
        return false;
    }
    return Image::png_head_size(*head, file_size, width, height, reason);
}

std::shared_ptr<Texture> Texture::load(const std::string& path) {
    int w = 0, h = 0;
    auto tex = left_out(path);
    std::string reason = "file cannot be read";
    // The header first: a picture refused by its size is never read further.
    std::optional<std::string> bytes;
    if (png_file_size(path, w, h, &reason)) bytes = fs::read_file(path);
    // The size is taken again from the bytes that will be decoded, since the file may have changed
    // after its header was read.
    if (!bytes || !Image::png_size(*bytes, w, h, &reason)) {
        log::error("texture " + path + ": " + reason);
        return tex;
    }
    tex->width_ = w;
    tex->height_ = h;
    tex->format_ = Format::RGBA8;
    tex->pending_ = png_decoding(std::make_shared<const std::string>(std::move(*bytes)));
    tex->source_ = [path] { return png_file_decoding(path); };
    return tex;
}

std::shared_ptr<Texture> Texture::deferred(int w, int h, Format format, std::function<PixelJob::Result()> make,
                                           std::string name) {
    auto tex = deferred_job(w, h, format, std::make_shared<PixelJob>(make), std::move(name));
    tex->source_ = [make = std::move(make)] { return std::make_shared<PixelJob>(make); };
    return tex;
}

std::shared_ptr<Texture> Texture::deferred_in_pieces(int w, int h, Format format, PixelJob::Start start,
                                                     std::string name) {
    auto tex = deferred_job(w, h, format, PixelJob::in_pieces(start), std::move(name));
    tex->source_ = [start = std::move(start)] { return PixelJob::in_pieces(start); };
    return tex;
}

std::shared_ptr<Texture> Texture::deferred_job(int w, int h, Format format, std::shared_ptr<PixelJob> job,
                                               std::string name) {
    auto tex = left_out(std::move(name));
    // A size without pixels drops the job unrun, and nothing is logged.
    if (w <= 0 || h <= 0) return tex;
    tex->width_ = w;
    tex->height_ = h;
    tex->format_ = format;
    tex->pending_ = std::move(job);
    return tex;
}

void Texture::decode_if_needed() const {
    if (!pending_) return;
    PixelJob::Result made = pending_->take();
    // Cleared whatever the outcome, so a failed job is not taken again.
    pending_.reset();
    if (made.error.empty() && made.pixels.size() == decoded_bytes()) {
        pixels_ = std::move(made.pixels);
        return;
    }
    // A body that does not decode makes the empty texture, as a broken file would at load.
    log::error("texture " + name_ + ": " + (made.error.empty() ? "pixels do not match its size" : made.error));
    // With size 0x0, empty() is true and remake_pixels() refuses, so the same broken source is not
    // tried again.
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
    // Widening w first keeps the product out of int: 40000 x 40000 in RGBA8 takes 6,400,000,000
    // bytes. A 3 x 2 picture in LA8 needs exactly 12.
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
    tex->drawn_on_gpu_ = true;
    return tex;
}

void Texture::replace_pixels(int w, int h, std::vector<std::uint8_t> pixels) {
    // A mismatch leaves the old picture and its version in place; format_ does not change here, so
    // the count is judged by the current channels.
    if (w <= 0 || h <= 0 || pixels.size() != std::size_t(w) * h * channels(format_)) {
        log::error("texture " + name_ + ": replacement pixels do not match their size");
        return;
    }
    width_ = w;
    height_ = h;
    pixels_ = std::move(pixels);
    ++version_;
}

bool Texture::remake_pixels() const {
    if (!pixels_.empty() || pending_) return true;
    if (!source_ || empty()) return false;
    // For a file, source_ reads the bytes here; the decoding waits for pixels() or a worker.
    pending_ = source_();
    return true;
}

void Texture::uploaded() const {
    // A texture that keeps its pixels must have them decoded before the file goes.
    if (keep_pixels_) decode_if_needed();
    // A job left here would make the dropped pixels again at the next pixels() call; source_ stays
    // for remake_pixels().
    pending_.reset();
    if (!keep_pixels_) {
        pixels_.clear();
        // clear() alone keeps the capacity, so the memory would stay taken.
        pixels_.shrink_to_fit();
    }
}

}  // namespace platform
