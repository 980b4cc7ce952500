#pragma once
// PictureChange: what changes on a camera's picture when an anomaly leaves its
// start state — the pixels where the sprite of its new state differs from the
// sprite of its start state, both drawn at the anomaly's position (a texture
// it does not show counts as clear), cut to the camera picture. A pixel has
// changed when its alpha, or one of its colour channels weighted by alpha,
// differs by STEP or more of 255: a faint glow that goes counts where it was
// plain to see, the noise of a grain filter does not. Both sprites are compared
// on their own, not with what lies above and below them.
//
//   auto change = tools::picture_change(start, moved, position, {1920, 1080}, hud_rects);
//   if (change.pixels < 3000) ...   // hardly anything to see

#include <cstddef>
#include <vector>

#include "platform/core/Rect2.hpp"
#include "platform/resources/Texture.hpp"

namespace tools {

struct PictureChange {
    static constexpr int STEP = 32;

    std::size_t pixels = 0;          ///< changed pixels inside the picture
    platform::Rect2 bounds;          ///< the smallest rectangle holding them; no area when none
    std::size_t covered = 0;         ///< of them, those under any of the covers
    std::vector<std::size_t> under;  ///< of them, those under each cover, in the covers' order
    /// Of the changed pixels, those where the new sprite is drawn (what appears, or where a
    /// moved thing now stands), and of these, those under any of the covers.
    std::size_t shown = 0;
    std::size_t shown_covered = 0;
};

/// The change from sprite `from` to sprite `to` (either may be null: nothing shown), both
/// at `position` on a picture of `picture` size; `covers` are areas drawn over the picture.
/// A texture that is not RGBA or has no pixels counts as nothing shown.
PictureChange picture_change(const platform::Texture* from, const platform::Texture* to, platform::Vector2 position,
                             platform::Vector2 picture, const std::vector<platform::Rect2>& covers);

}  // namespace tools
