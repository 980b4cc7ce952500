/*
 * Compares two sprites pixel by pixel at one shared position and tallies where they visibly
 * differ. Each texture is wrapped in a view that answers for any picture coordinate, so sprites of
 * different sizes need no special case in the loop. The scan covers the union of both rectangles
 * cut to the picture, and one pass gathers the counts, the bounds and the overlap with the covers.
 */
#include "tools/PictureChange.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace tools {
namespace {

// A sprite's pixels in picture coordinates; outside the texture, clear.
class Placed {
public:
    Placed(const platform::Texture* tex, int x, int y) : x_(x), y_(y) {
        if (!tex || tex->format() != platform::Texture::Format::RGBA8) return;
        const auto& px = tex->pixels();
        // A buffer too short for its stated size leaves px_ null, so the sprite counts as empty
        // and at() never reads past the end.
        if (px.size() < std::size_t(tex->width()) * tex->height() * 4) return;
        px_ = px.data();
        w_ = tex->width();
        h_ = tex->height();
    }
    bool empty() const { return !px_; }
    int left() const { return x_; }
    int top() const { return y_; }
    int right() const { return x_ + w_; }
    int bottom() const { return y_ + h_; }
    /// Alpha-weighted red, green, blue and alpha, 0..255 each.
    void at(int x, int y, int out[4]) const {
        x -= x_;
        y -= y_;
        if (!px_ || x < 0 || y < 0 || x >= w_ || y >= h_) {
            out[0] = out[1] = out[2] = out[3] = 0;
            return;
        }
        const std::uint8_t* p = px_ + (std::size_t(y) * w_ + x) * 4;
        // Weighting hides colour stored under transparent pixels: 200 at alpha 128 gives 100, at
        // alpha 0 it gives 0.
        for (int c = 0; c < 3; ++c) out[c] = p[c] * p[3] / 255;
        out[3] = p[3];
    }

private:
    const std::uint8_t* px_ = nullptr;
    int x_, y_, w_ = 0, h_ = 0;
};

}  // namespace

PictureChange picture_change(const platform::Texture* from, const platform::Texture* to, platform::Vector2 position,
                             platform::Vector2 picture, const std::vector<platform::Rect2>& covers) {
    const int px = static_cast<int>(std::lround(position.x)), py = static_cast<int>(std::lround(position.y));
    const Placed a(from, px, py), b(to, px, py);
    PictureChange change;
    change.under.assign(covers.size(), 0);
    if (a.empty() && b.empty()) return change;
    // The pixels either sprite can reach, cut to the picture.
    int x0 = a.empty() ? b.left() : b.empty() ? a.left() : std::min(a.left(), b.left());
    int y0 = a.empty() ? b.top() : b.empty() ? a.top() : std::min(a.top(), b.top());
    int x1 = a.empty() ? b.right() : b.empty() ? a.right() : std::max(a.right(), b.right());
    int y1 = a.empty() ? b.bottom() : b.empty() ? a.bottom() : std::max(a.bottom(), b.bottom());
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, static_cast<int>(picture.x));
    y1 = std::min(y1, static_cast<int>(picture.y));
    // Starts inside out, so the first changed pixel sets all four edges: one at (5, 7) alone gives
    // 5, 7, 6, 8, a 1 by 1 rectangle.
    int bx0 = x1, by0 = y1, bx1 = x0, by1 = y0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            int pa[4], pb[4];
            a.at(x, y, pa);
            b.at(x, y, pb);
            bool changed = false;
            for (int c = 0; c < 4 && !changed; ++c) changed = std::abs(pa[c] - pb[c]) >= PictureChange::STEP;
            if (!changed) continue;
            ++change.pixels;
            bx0 = std::min(bx0, x), by0 = std::min(by0, y), bx1 = std::max(bx1, x + 1), by1 = std::max(by1, y + 1);
            const platform::Vector2 centre(x + 0.5, y + 0.5);
            bool covered = false;
            // No early exit: a pixel below two covers counts in both entries of under but once in
            // covered, so the entries can add up to more.
            for (std::size_t i = 0; i < covers.size(); ++i)
                if (covers[i].has_point(centre)) ++change.under[i], covered = true;
            change.covered += covered;
            // A pixel that merely vanished has low new alpha and stays out of shown.
            if (pb[3] >= PictureChange::STEP) {
                ++change.shown;
                change.shown_covered += covered;
            }
        }
    }
    if (change.pixels) change.bounds = platform::Rect2(bx0, by0, bx1 - bx0, by1 - by0);
    return change;
}

}  // namespace tools
