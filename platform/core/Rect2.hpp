#pragma once
// Rect2: an axis-aligned rectangle, top-left position plus size, in whatever
// units its user draws in (configured-screen pixels for controls). It holds
// the points from position (inclusive) to position + size (exclusive).

#include <algorithm>

#include "platform/core/Variant.hpp"

namespace platform {

struct Rect2 {
    Vector2 position;
    Vector2 size;

    Rect2() = default;
    Rect2(Vector2 position_, Vector2 size_) : position(position_), size(size_) {}
    Rect2(double x, double y, double w, double h) : position(x, y), size(w, h) {}

    /// The corner opposite position.
    Vector2 end() const { return position + size; }
    /// True when both sides are longer than 0.
    bool has_area() const { return size.x > 0.0 && size.y > 0.0; }

    /// Whether p lies inside: left and top edges count, right and bottom edges do not.
    bool has_point(Vector2 p) const {
        return p.x >= position.x && p.y >= position.y && p.x < position.x + size.x &&
               p.y < position.y + size.y;
    }

    /// Whether the two rectangles share an area (touching edges do not count).
    bool intersects(const Rect2& o) const { return intersection(o).has_area(); }

    /// The common part of the two rectangles; a rectangle of size (0, 0) when they share no area.
    Rect2 intersection(const Rect2& o) const {
        const double left = std::max(position.x, o.position.x);
        const double top = std::max(position.y, o.position.y);
        const double right = std::min(position.x + size.x, o.position.x + o.size.x);
        const double bottom = std::min(position.y + size.y, o.position.y + o.size.y);
        if (right <= left || bottom <= top) return Rect2(left, top, 0.0, 0.0);
        return Rect2(left, top, right - left, bottom - top);
    }

    bool operator==(const Rect2& o) const { return position == o.position && size == o.size; }
    bool operator!=(const Rect2& o) const { return !(*this == o); }
};

}  // namespace platform
