#pragma once
// QuadBatch: collects textured quads that share one texture and one material
// and hands them to the GPU in one draw call. A quad with another texture or
// material, or a full batch, first sends what was collected. Knows nothing of
// GL, so the batching rules can be tested on their own.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <utility>

#include "platform/core/Rect2.hpp"
#include "platform/core/Transform2D.hpp"

namespace platform {

/// One corner: position in target pixels, texture coordinate, tint (floats, never clamped).
struct Vertex {
    float x, y, u, v, r, g, b, a;
};

/// Four corners: top-left, top-right, bottom-right, bottom-left of the local rectangle.
struct Quad {
    Vertex v[4];
};

class QuadBatch {
public:
    /// What a batch shares. texture and material identify GPU state; texture_size rides along.
    struct Key {
        std::uintptr_t texture = 0;
        const void* material = nullptr;
        Vector2 texture_size;
        bool operator==(const Key& o) const { return texture == o.texture && material == o.material; }
        bool operator!=(const Key& o) const { return !(*this == o); }
    };
    /// Receives one batch: its key, the vertices (4 per quad) and the quad count.
    using FlushFn = std::function<void(const Key&, std::span<const Vertex>, int)>;

    QuadBatch(int capacity_quads, FlushFn flush);

    // The calls below run for every quad drawn (a few hundred a frame), so they live here,
    // where the renderer's drawing inlines them.

    /// Queues a quad; sends the queued ones first if the key differs or the batch is full.
    void add(const Key& key, const Quad& quad) {
        if (queued_ > 0 && (key != key_ || queued_ >= capacity_)) flush();
        if (queued_ == 0) key_ = key;
        std::copy(quad.v, quad.v + 4, vertices_.get() + std::size_t(queued_) * 4);
        ++queued_;
    }
    /// Sends the queued quads, if any.
    void flush();
    int queued() const { return queued_; }
    /// Key of the queued quads (meaningful while queued() > 0).
    const Key& key() const { return key_; }

    /// The quad of local rectangle dst carried through xf, showing the part uv (0..1 units) of a
    /// texture; flips swap the texture coordinates.
    static Quad make_quad(const Transform2D& xf, const Rect2& dst, const Rect2& uv,
                          const Color& tint, bool flip_h, bool flip_v) {
        double u0 = uv.position.x, u1 = uv.position.x + uv.size.x;
        double v0 = uv.position.y, v1 = uv.position.y + uv.size.y;
        if (flip_h) std::swap(u0, u1);
        if (flip_v) std::swap(v0, v1);
        const Vector2 p0 = dst.position, p1 = dst.position + dst.size;
        const Vector2 corners[4] = {xf.xform(p0), xf.xform({p1.x, p0.y}), xf.xform(p1),
                                    xf.xform({p0.x, p1.y})};
        const double us[4] = {u0, u1, u1, u0};
        const double vs[4] = {v0, v0, v1, v1};
        Quad q;
        for (int i = 0; i < 4; ++i)
            q.v[i] = {float(corners[i].x), float(corners[i].y), float(us[i]), float(vs[i]),
                      float(tint.r),       float(tint.g),       float(tint.b), float(tint.a)};
        return q;
    }
    /// The 0..1 texture coordinates of src (texture pixels) in a texture of size tex;
    /// a src without area means the whole texture.
    static Rect2 normalized_uv(const Rect2& src, Vector2 tex) {
        if (!src.has_area() || tex.x <= 0 || tex.y <= 0) return Rect2(0, 0, 1, 1);
        return Rect2(src.position.x / tex.x, src.position.y / tex.y, src.size.x / tex.x,
                     src.size.y / tex.y);
    }

private:
    int capacity_;
    FlushFn flush_;
    Key key_;
    std::unique_ptr<Vertex[]> vertices_;  // room for capacity_ quads, the first queued_ in use
    int queued_ = 0;
};

}  // namespace platform
