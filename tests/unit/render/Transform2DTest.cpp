/*
 * Checks 2D transforms by mapping points and comparing the results with values worked out by hand:
 * the order in which the parts apply, composition, and inverses. Results are compared within 1e-9,
 * since sines and cosines of PI fractions are not exact.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Rect2.hpp"
#include "platform/core/Transform2D.hpp"

using platform::Rect2;
using platform::Transform2D;
using platform::Vector2;

namespace {
constexpr double PI = 3.14159265358979323846;

void expect_near(Vector2 got, Vector2 want) {
    EXPECT_NEAR(got.x, want.x, 1e-9);
    EXPECT_NEAR(got.y, want.y, 1e-9);
}
}  // namespace

TEST(Transform2D, AppliesPartsInScaleRotateMoveOrder) {
    struct Case {
        const char* what;
        Transform2D xf;
        Vector2 in, out;
    };
    // In "parts", (1, 1) is scaled to (2, 3), turned to (-3, 2) and moved to (97, 52); another
    // order would land elsewhere. In the far edge case x 1920 becomes -1920, and the move brings
    // it to 0.
    const Case cases[] = {
        {"identity", Transform2D(), {3, 4}, {3, 4}},
        {"move", Transform2D::translation({10, -5}), {1, 1}, {11, -4}},
        // y is down on screen, so a quarter turn takes +x to +y (clockwise).
        {"quarter turn", Transform2D::rotation(PI / 2), {1, 0}, {0, 1}},
        {"mirror x", Transform2D::scaling({-1, 1}), {2, 3}, {-2, 3}},
        {"parts", Transform2D::from_parts({100, 50}, PI / 2, {2, 3}), {1, 1}, {97, 52}},
        // A camera node mirrored in place: scale.x -1 and x at the screen width.
        {"camera flip", Transform2D::from_parts({1920, 0}, 0, {-1, 1}), {0, 0}, {1920, 0}},
        {"camera flip far edge", Transform2D::from_parts({1920, 0}, 0, {-1, 1}), {1920, 10}, {0, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        expect_near(c.xf.xform(c.in), c.out);
    }
}

TEST(Transform2D, ComposesParentAfterChild) {
    // The child's origin (10, 0) is doubled to (20, 0), turned to (0, 20) and moved to (100, 20).
    const Transform2D parent = Transform2D::from_parts({100, 0}, PI / 2, {2, 2});
    const Transform2D child = Transform2D::from_parts({10, 0}, 0, {1, 1});
    const Vector2 p(1, 1);
    expect_near((parent * child).xform(p), parent.xform(child.xform(p)));
    // The child's move happens in the parent's rotated, scaled frame.
    expect_near((parent * child).xform({0, 0}), {100, 20});
    // translated/rotated/scaled act after the transform itself.
    expect_near(child.translated({5, 5}).xform(p), {16, 6});
    // The child takes (1, 1) to (11, 1) first, so doubling gives (22, 2): the child's own move is
    // scaled too. A half turn likewise negates both coordinates.
    expect_near(child.scaled({2, 2}).xform(p), {22, 2});
    expect_near(child.rotated(PI).xform(p), {-11, -1});
}

TEST(Transform2D, InverseUndoesIncludingMirrors) {
    const Transform2D cases[] = {
        Transform2D::from_parts({3, -7}, 0.4, {2, 0.5}),
        Transform2D::from_parts({1920, 0}, 0, {-1, 1}),
        Transform2D::from_parts({0, 1080}, 1.1, {1, -1}),
    };
    for (const Transform2D& xf : cases) {
        const Transform2D inv = xf.affine_inverse();
        // Both orders are tried, as an inverse has to undo the transform from either side.
        for (Vector2 p : {Vector2(0, 0), Vector2(5, 9), Vector2(-300, 42)}) {
            expect_near(inv.xform(xf.xform(p)), p);
            expect_near(xf.xform(inv.xform(p)), p);
        }
    }
    // A mirror on one axis makes the determinant negative, here -1 * 1 = -1.
    EXPECT_LT(Transform2D::scaling({-1, 1}).determinant(), 0.0);
}

TEST(Transform2D, DegenerateInverseMapsOutsideEveryRect) {
    const Transform2D flat = Transform2D::scaling({0, 1});
    const Vector2 p = flat.affine_inverse().xform({0, 0});
    EXPECT_FALSE(Rect2(-1e9, -1e9, 2e9, 2e9).has_point(p));
}
