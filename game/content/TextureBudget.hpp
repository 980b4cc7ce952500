#pragma once
// TextureBudget: the memory that the decoded pictures of one map may take
// together. Each picture is judged from its header as it loads, in listing
// order, so a picture that would take the map past the budget is left out
// before the rest of its file is read; later pictures that still fit are kept.

#include <cstddef>
#include <string>

#include "platform/resources/Texture.hpp"

namespace game {

class TextureBudget {
public:
    /// 1 GiB of RGBA pixels: more than five times the larger shipped map (188 MiB).
    static constexpr std::size_t BYTES = std::size_t(1024) << 20;

    /// Counts a picture of width x height RGBA pixels in when it fits what is left; false,
    /// counting nothing, when it does not.
    bool take(int width, int height) {
        const std::size_t bytes = std::size_t(width) * std::size_t(height) * 4;
        if (bytes > BYTES - used_) return false;
        used_ += bytes;
        return true;
    }
    bool take(const platform::Texture& texture) { return take(texture.width(), texture.height()); }
    void clear() { used_ = 0; }

    /// Why a picture that take() refused is left out, for its one error.
    static std::string refusal(int width, int height) {
        return "left out, its " + std::to_string(width) + "x" + std::to_string(height) +
               " pixels would take the map's pictures past their budget of " + std::to_string(BYTES >> 20) + " MiB";
    }
    static std::string refusal(const platform::Texture& texture) { return refusal(texture.width(), texture.height()); }

private:
    std::size_t used_ = 0;
};

}  // namespace game
