#pragma once
// Texture: a picture to draw. It holds decoded pixels until the renderer puts
// them on the GPU (lazily, the first time the texture is drawn); after that
// the pixels are dropped unless keep_pixels is set (a glyph atlas, which keeps
// growing, keeps them). A picture loaded from a file or made by a generator
// remembers where it came from (the path, the generator; not the pixels), so it
// can be made again when the GPU loses it. An empty texture (0x0) is what a
// failed load gives: it draws nothing and is never an error again.
//
//   auto tex = Texture::load("data/src/maps/x/textures/cam0/rake2.png");
//   renderer.draw_texture(xf, *tex, Rect2({0, 0}, tex->size()), Rect2(), Color());

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Variant.hpp"
#include "platform/resources/GpuHandle.hpp"
#include "platform/resources/Image.hpp"
#include "platform/resources/PixelJob.hpp"

namespace platform {

// Shared from this: a recorded draw (DrawRecording) keeps the textures it drew alive.
class Texture : public std::enable_shared_from_this<Texture> {
public:
    /// Pixel layouts: RGBA; luminance + alpha (glyphs: white with coverage); luminance (grey noise).
    enum class Format { RGBA8, LA8, L8 };

    Texture() = default;
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    /// Loads a PNG file, judging it by its header before the rest is read: the pixels are
    /// decoded on first use. A file that does not read, is no PNG, has a side above
    /// Image::MAX_SIDE or is far larger than its pixels can take gives an empty texture and
    /// one logged error naming the file.
    static std::shared_ptr<Texture> load(const std::string& path);
    /// The size a PNG file's header declares, judged as load() judges it, reading only the
    /// header; false and *reason (when given) why not.
    static bool png_file_size(const std::string& path, int& width, int& height, std::string* reason = nullptr);
    /// An empty texture naming a picture that was left out; draws nothing.
    static std::shared_ptr<Texture> left_out(std::string name);
    /// A texture of decoded pixels.
    static std::shared_ptr<Texture> from_image(Image image, std::string name = "");
    /// A texture of raw pixels in the given format (pixels.size() must be w * h * channels).
    static std::shared_ptr<Texture> from_pixels(int w, int h, Format format,
                                                std::vector<std::uint8_t> pixels,
                                                std::string name = "");
    /// A texture of a known size whose pixels `make` produces (see pixel_job); a result with
    /// an error makes it the empty texture, with that error logged once.
    static std::shared_ptr<Texture> deferred(int w, int h, Format format, std::function<PixelJob::Result()> make,
                                             std::string name = "");
    /// The same, the pixels made a piece at a time (see PixelJob::in_pieces).
    static std::shared_ptr<Texture> deferred_in_pieces(int w, int h, Format format, PixelJob::Start start,
                                                       std::string name = "");
    /// A texture whose picture exists only on the GPU (a render target's picture).
    static std::shared_ptr<Texture> gpu_only(int w, int h, std::string name = "");

    int width() const { return width_; }
    int height() const { return height_; }
    Vector2 size() const { return {double(width_), double(height_)}; }
    /// True for 0x0: nothing to draw.
    bool empty() const { return width_ <= 0 || height_ <= 0; }
    /// The file or purpose it came from, for messages.
    const std::string& name() const { return name_; }
    Format format() const { return format_; }
    /// Bytes its pixels take once decoded (known from the header before any pixel is).
    std::size_t decoded_bytes() const { return std::size_t(width_) * height_ * channels(format_); }
    static int channels(Format f) { return f == Format::RGBA8 ? 4 : f == Format::LA8 ? 2 : 1; }

    /// Bilinear filtering (default) or nearest-pixel sampling.
    bool linear_filter() const { return linear_; }
    void set_linear_filter(bool linear) { linear_ = linear; }
    /// Keep the pixels after upload (needed by textures that change later); set before the first draw.
    void set_keep_pixels(bool keep) { keep_pixels_ = keep; }
    bool keeps_pixels() const { return keep_pixels_; }
    /// A render target's picture: drawn on the GPU, it changes without a new version.
    bool drawn_on_gpu() const { return drawn_on_gpu_; }

    /// The decoded pixels, top row first; empty once uploaded (unless kept) or for GPU-only textures.
    /// A loaded PNG is decoded here, on first use, unless a worker already has (pixel_job):
    /// a run that never draws never pays for it.
    const std::vector<std::uint8_t>& pixels() const {
        decode_if_needed();
        return pixels_;
    }
    /// Writable pixels of a texture that keeps them; counts as a change, so the renderer
    /// uploads them again. nullptr once the pixels are gone.
    std::uint8_t* edit_pixels() {
        decode_if_needed();
        if (pixels_.empty()) return nullptr;
        ++version_;
        return pixels_.data();
    }
    /// The job that makes the pixels while they are not made yet, for a worker to run ahead; else null.
    std::shared_ptr<PixelJob> pixel_job() const { return pending_; }
    /// Replaces size and pixels (kept in the current format); counts as a change.
    void replace_pixels(int w, int h, std::vector<std::uint8_t> pixels);

    // ---- renderer side
    /// Bumped on every change of the pixels; the renderer re-uploads when its copy is older.
    std::uint32_t version() const { return version_; }
    GpuHandle* gpu_handle() const { return gpu_.get(); }
    void set_gpu_handle(std::unique_ptr<GpuHandle> handle) const { gpu_ = std::move(handle); }
    /// Called by the renderer after an upload: drops the pixels unless they are kept.
    void uploaded() const;
    /// After the GPU lost its copy (a lost GL context): makes the pixels again where they came
    /// from, decoding the file anew or running the generator again; the next pixels() has them.
    /// True when the pixels are there or will be; false for pixels that were handed in and let
    /// go (from_pixels without keep_pixels) and for GPU-only pictures.
    bool remake_pixels() const;

private:
    static std::shared_ptr<Texture> deferred_job(int w, int h, Format format, std::shared_ptr<PixelJob> job,
                                                 std::string name);
    void decode_if_needed() const;

    mutable std::shared_ptr<PixelJob> pending_;  ///< makes the pixels (decodes the PNG), until taken
    /// Makes pending_ afresh (the file's path or the generator, never the pixels themselves).
    std::function<std::shared_ptr<PixelJob>()> source_;
    // Mutable: a PNG whose body turns out broken on decoding becomes the empty texture.
    mutable int width_ = 0;
    mutable int height_ = 0;
    Format format_ = Format::RGBA8;
    std::string name_;
    bool linear_ = true;
    bool keep_pixels_ = false;
    bool drawn_on_gpu_ = false;
    std::uint32_t version_ = 1;
    mutable std::vector<std::uint8_t> pixels_;
    mutable std::unique_ptr<GpuHandle> gpu_;
};

}  // namespace platform
