#include "platform/resources/Image.hpp"

#include <stb_image.h>
#include <stb_image_write.h>

#include "platform/os/FileSystem.hpp"

namespace platform {

Image::Image(int w, int h, std::uint32_t fill_rgba) : width(w), height(h) {
    rgba.resize(std::size_t(w > 0 ? w : 0) * (h > 0 ? h : 0) * 4);
    for (std::size_t i = 0; i < rgba.size(); i += 4) {
        rgba[i + 0] = static_cast<std::uint8_t>(fill_rgba >> 24);
        rgba[i + 1] = static_cast<std::uint8_t>(fill_rgba >> 16);
        rgba[i + 2] = static_cast<std::uint8_t>(fill_rgba >> 8);
        rgba[i + 3] = static_cast<std::uint8_t>(fill_rgba);
    }
}

bool Image::png_size(const std::string& bytes, int& width, int& height) {
    int comp = 0;
    return stbi_info_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()), static_cast<int>(bytes.size()),
                                 &width, &height, &comp) != 0 &&
           width > 0 && height > 0;
}

std::optional<Image> Image::decode_png(const std::string& bytes) {
    if (bytes.empty() || bytes.size() > 0x7FFFFFFF) return std::nullopt;
    int w = 0, h = 0, channels = 0;
    stbi_uc* data = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                                          static_cast<int>(bytes.size()), &w, &h, &channels, 4);
    if (!data) return std::nullopt;
    Image img;
    img.width = w;
    img.height = h;
    img.rgba.assign(data, data + std::size_t(w) * h * 4);
    stbi_image_free(data);
    return img;
}

namespace {
void append_bytes(void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data), size);
}
}  // namespace

std::string Image::encode_png() const {
    if (empty() || rgba.size() < std::size_t(width) * height * 4) return {};
    std::string out;
    stbi_write_png_to_func(append_bytes, &out, width, height, 4, rgba.data(), width * 4);
    return out;
}

bool Image::save_png(const std::string& path) const {
    std::string bytes = encode_png();
    return !bytes.empty() && fs::write_file_atomic(path, bytes);
}

}  // namespace platform
