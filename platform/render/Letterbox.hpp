#pragma once
// Letterbox: where the configured screen's picture lies inside a window of
// another size: as large as fits with its aspect kept, centred, black bars on
// the two other sides. Maps window pixels back to configured-screen pixels.

#include <algorithm>
#include <cmath>

#include "platform/core/Rect2.hpp"

namespace platform {

struct Letterbox {
    Rect2 picture;       ///< the picture's rectangle in window pixels (whole pixels)
    double scale = 1.0;  ///< window pixels per configured-screen pixel

    /// The fit of a screen of screen_size into a window of window_size.
    static Letterbox fit(Vector2 screen_size, Vector2 window_size) {
        Letterbox lb;
        if (screen_size.x <= 0 || screen_size.y <= 0 || window_size.x <= 0 || window_size.y <= 0)
            return lb;
        lb.scale = std::min(window_size.x / screen_size.x, window_size.y / screen_size.y);
        const Vector2 size(std::round(screen_size.x * lb.scale), std::round(screen_size.y * lb.scale));
        lb.picture = Rect2({std::floor((window_size.x - size.x) / 2),
                            std::floor((window_size.y - size.y) / 2)},
                           size);
        return lb;
    }

    /// A window point in configured-screen pixels (outside 0..size on the bars).
    Vector2 to_screen(Vector2 window_point) const {
        return (window_point - picture.position) * (1.0 / scale);
    }
};

}  // namespace platform
