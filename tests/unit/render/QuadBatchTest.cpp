/*
 * Feeds quads to a batch and records every draw call it sends, then checks where runs are split
 * and what each vertex holds. Keys decide the grouping: consecutive quads with equal keys share a
 * call until the batch is full, and flush sends what remains. The remaining tests look at the
 * quads themselves, which are built without a batch.
 */
#include <gtest/gtest.h>

#include "platform/render/QuadBatch.hpp"

using namespace platform;

namespace {
struct Recorder {
    std::vector<std::pair<QuadBatch::Key, int>> sent;
    // Holds at most four quads per call and reports each call to the lambda, which expects four
    // vertices per quad. The lambda keeps the Recorder's address, so a Recorder must stay where it
    // was built; sent is declared first so that it exists before the batch and outlives it.
    QuadBatch batch{4, [this](const QuadBatch::Key& k, std::span<const Vertex> v, int n) {
                        EXPECT_EQ(v.size(), std::size_t(n) * 4);
                        sent.emplace_back(k, n);
                    }};
};

const Quad QUAD = QuadBatch::make_quad(Transform2D(), Rect2(0, 0, 1, 1), Rect2(0, 0, 1, 1),
                                       Color(), false, false);
// Only the addresses go into the keys; the values are not used here.
int MAT_A, MAT_B;  // two materials, told apart by address
}  // namespace

TEST(QuadBatch, SplitsOnlyWhereTextureMaterialOrCapacityChange) {
    struct Case {
        const char* what;
        std::vector<QuadBatch::Key> quads;
        std::vector<int> batches;  // quads per draw call
    };
    const QuadBatch::Key t1{1, nullptr, {}}, t2{2, nullptr, {}};
    const QuadBatch::Key t1a{1, &MAT_A, {}}, t1b{1, &MAT_B, {}};
    const Case cases[] = {
        {"one texture", {t1, t1, t1}, {3}},
        {"alternating textures", {t1, t2, t1}, {1, 1, 1}},
        {"runs of textures", {t1, t1, t2, t2, t2}, {2, 3}},
        {"material change", {t1, t1a, t1a, t1b}, {1, 2, 1}},
        {"capacity of four", {t1, t1, t1, t1, t1, t1}, {4, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Recorder r;
        // Every case adds the same quad, so only the keys and the count can cause a split. Six
        // equal keys give a call of 4, and the flush sends the other 2.
        for (const auto& k : c.quads) r.batch.add(k, QUAD);
        r.batch.flush();
        r.batch.flush();  // nothing queued: no empty draw call
        // Stops the test on a wrong number of calls, since the loop below indexes both lists.
        ASSERT_EQ(r.sent.size(), c.batches.size());
        for (std::size_t i = 0; i < c.batches.size(); ++i) EXPECT_EQ(r.sent[i].second, c.batches[i]);
    }
}

TEST(QuadBatch, QuadCornersFollowTransformAndFlips) {
    // In u this spans 0.25 to 0.75 and in v 0.5 to 0.75. Vertex 0 is the top-left corner and
    // vertex 2 the one opposite, so a flip swaps their u or v values.
    const Rect2 uv(0.25, 0.5, 0.5, 0.25);
    const Transform2D xf = Transform2D::translation({100, 10});
    const Quad plain = QuadBatch::make_quad(xf, Rect2(0, 0, 20, 10), uv, Color(), false, false);
    EXPECT_FLOAT_EQ(plain.v[0].x, 100);
    EXPECT_FLOAT_EQ(plain.v[0].y, 10);
    EXPECT_FLOAT_EQ(plain.v[2].x, 120);
    EXPECT_FLOAT_EQ(plain.v[2].y, 20);
    EXPECT_FLOAT_EQ(plain.v[0].u, 0.25f);
    EXPECT_FLOAT_EQ(plain.v[2].v, 0.75f);

    const Quad flipped = QuadBatch::make_quad(xf, Rect2(0, 0, 20, 10), uv, Color(), true, true);
    EXPECT_FLOAT_EQ(flipped.v[0].u, 0.75f);  // top-left shows the texture's right edge
    EXPECT_FLOAT_EQ(flipped.v[0].v, 0.75f);  // ...and its bottom edge
    EXPECT_FLOAT_EQ(flipped.v[2].u, 0.25f);
    EXPECT_FLOAT_EQ(flipped.v[2].v, 0.5f);
    EXPECT_FLOAT_EQ(flipped.v[0].x, 100);  // the quad itself stays in place
}

TEST(QuadBatch, TintAboveOneReachesTheVerticesUnclamped) {
    const Quad q = QuadBatch::make_quad(Transform2D(), Rect2(0, 0, 1, 1), Rect2(0, 0, 1, 1),
                                        Color(4, 2, 0.25, 1), false, false);
    for (const Vertex& v : q.v) {
        EXPECT_FLOAT_EQ(v.r, 4.0f);
        EXPECT_FLOAT_EQ(v.g, 2.0f);
        EXPECT_FLOAT_EQ(v.b, 0.25f);
    }
}

TEST(QuadBatch, SourceRectanglesBecomeTextureCoordinates) {
    // Pixels are divided by the texture size: 16/64 = 0.25 across and 8/32 = 0.25 down.
    EXPECT_EQ(QuadBatch::normalized_uv(Rect2(16, 0, 16, 8), {64, 32}), Rect2(0.25, 0, 0.25, 0.25));
    // No area: the whole texture.
    EXPECT_EQ(QuadBatch::normalized_uv(Rect2(), {64, 32}), Rect2(0, 0, 1, 1));
}
