// A picture of a map's textures/ from its bytes: reading its header alone and decoding it
// whole never fault and agree on its size, a decoded picture is within Image::MAX_SIDE with
// all its pixels, and a small one written back as PNG decodes to the same pixels. Pictures
// above a million pixels have their header read only: their decode is the same row by row,
// and a third of a second each (a 8000x8000 bomb) would leave little time for the rest.
#include "FuzzCheck.hpp"
#include "platform/resources/Image.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using platform::Image;
    const std::string bytes = fuzz::text_of(data, size);
    int width = 0, height = 0;
    const bool sized = Image::png_size(bytes, width, height);
    constexpr std::size_t DECODED = 1024 * 1024;
    if (sized && std::size_t(width) * height > DECODED) return 0;
    const std::optional<Image> image = Image::decode_png(bytes);
    if (!image) return 0;
    if (!sized || image->width != width || image->height != height)
        fuzz::broken("the header and the decoded picture disagree on its size");
    if (width < 1 || height < 1 || width > Image::MAX_SIDE || height > Image::MAX_SIDE)
        fuzz::broken("a decoded picture of " + std::to_string(width) + "x" + std::to_string(height));
    if (image->rgba.size() != std::size_t(width) * height * 4) fuzz::broken("a decoded picture lacks pixels");
    constexpr std::size_t SMALL = 256 * 256;  // the encoder's round trip costs more than the decode
    if (std::size_t(width) * height <= SMALL) {
        const std::optional<Image> again = Image::decode_png(image->encode_png(1));
        if (!again || again->rgba != image->rgba)
            fuzz::broken("a decoded picture written as PNG decodes to other pixels");
    }
    return 0;
}
