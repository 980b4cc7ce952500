#pragma once
// Transform2D: a 2D affine transform, stored as the images of the x and y unit
// vectors (the basis) and of the origin. Screen space is y-down, so a positive
// rotation turns clockwise on screen.
//
// Composition reads right to left, as for matrices: (a * b).xform(p) is
// a.xform(b.xform(p)). A node's global transform is parent_global * local,
// where local = from_parts(position, rotation, scale) scales first, then
// rotates, then moves.

#include <cmath>
#include <limits>

#include "platform/core/Variant.hpp"

namespace platform {

struct Transform2D {
    Vector2 x{1.0, 0.0};       ///< image of the unit x vector
    Vector2 y{0.0, 1.0};       ///< image of the unit y vector
    Vector2 origin{0.0, 0.0};  ///< image of the point (0, 0)

    Transform2D() = default;
    Transform2D(Vector2 x_, Vector2 y_, Vector2 origin_) : x(x_), y(y_), origin(origin_) {}

    /// A move by offset.
    static Transform2D translation(Vector2 offset) { return {{1.0, 0.0}, {0.0, 1.0}, offset}; }
    /// A turn by radians about (0, 0).
    static Transform2D rotation(double radians) {
        const double c = std::cos(radians), s = std::sin(radians);
        return {{c, s}, {-s, c}, {0.0, 0.0}};
    }
    /// A scale about (0, 0); a negative factor mirrors along that axis.
    static Transform2D scaling(Vector2 factors) {
        return {{factors.x, 0.0}, {0.0, factors.y}, {0.0, 0.0}};
    }
    /// Scale, then rotate, then move: the local transform of a 2D node.
    static Transform2D from_parts(Vector2 position, double radians, Vector2 scale) {
        // Most nodes never turn: no trigonometry for them (sin keeps the sign of a zero).
        const bool turned = radians != 0.0;
        const double c = turned ? std::cos(radians) : 1.0, s = turned ? std::sin(radians) : radians;
        return {{c * scale.x, s * scale.x}, {-s * scale.y, c * scale.y}, position};
    }

    /// The point p carried through this transform.
    Vector2 xform(Vector2 p) const { return x * p.x + y * p.y + origin; }
    /// The direction v carried through the basis only (no move).
    Vector2 basis_xform(Vector2 v) const { return x * v.x + y * v.y; }

    /// This transform applied after o: (this * o).xform(p) == xform(o.xform(p)).
    Transform2D operator*(const Transform2D& o) const {
        return {basis_xform(o.x), basis_xform(o.y), xform(o.origin)};
    }
    Transform2D& operator*=(const Transform2D& o) { return *this = *this * o; }

    /// This transform followed by a move by offset.
    Transform2D translated(Vector2 offset) const { return translation(offset) * *this; }
    /// This transform followed by a turn about (0, 0).
    Transform2D rotated(double radians) const { return rotation(radians) * *this; }
    /// This transform followed by a scale about (0, 0).
    Transform2D scaled(Vector2 factors) const { return scaling(factors) * *this; }

    /// Area factor of the basis; negative when the transform mirrors.
    double determinant() const { return x.x * y.y - x.y * y.x; }

    /// The transform that undoes this one. A degenerate transform (a scale of 0)
    /// has none: every point then maps to NaN, so no rectangle contains it.
    Transform2D affine_inverse() const {
        const double det = determinant();
        if (std::abs(det) < 1e-12) {
            const double nan = std::numeric_limits<double>::quiet_NaN();
            return {{0.0, 0.0}, {0.0, 0.0}, {nan, nan}};
        }
        const double inv = 1.0 / det;
        Transform2D r{{y.y * inv, -x.y * inv}, {-y.x * inv, x.x * inv}, {0.0, 0.0}};
        r.origin = r.basis_xform(origin) * -1.0;
        return r;
    }

    bool operator==(const Transform2D& o) const {
        return x == o.x && y == o.y && origin == o.origin;
    }
    bool operator!=(const Transform2D& o) const { return !(*this == o); }
};

}  // namespace platform
