#pragma once
// QuadBatch: collects textured quads that share one texture and one material
// and hands them to the GPU in one draw call. A quad with another texture or
// material, or a full batch, first sends what was collected. Knows nothing of
// GL, so the batching rules can be tested on their own.

#include <cstdint>
#include <functional>
#include <vector>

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
    using FlushFn = std::function<void(const Key&, const std::vector<Vertex>&, int)>;

    QuadBatch(int capacity_quads, FlushFn flush);

    /// Queues a quad; sends the queued ones first if the key differs or the batch is full.
    void add(const Key& key, const Quad& quad);
    /// Sends the queued quads, if any.
    void flush();
    int queued() const { return int(vertices_.size() / 4); }
    /// Key of the queued quads (meaningful while queued() > 0).
    const Key& key() const { return key_; }

    /// The quad of local rectangle dst carried through xf, showing the part uv (0..1 units) of a
    /// texture; flips swap the texture coordinates.
    static Quad make_quad(const Transform2D& xf, const Rect2& dst, const Rect2& uv,
                          const Color& tint, bool flip_h, bool flip_v);
    /// The 0..1 texture coordinates of src (texture pixels) in a texture of size tex;
    /// a src without area means the whole texture.
    static Rect2 normalized_uv(const Rect2& src, Vector2 tex);

private:
    int capacity_;
    FlushFn flush_;
    Key key_;
    std::vector<Vertex> vertices_;
};

}  // namespace platform
