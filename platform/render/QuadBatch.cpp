#include "platform/render/QuadBatch.hpp"

#include <utility>

namespace platform {

QuadBatch::QuadBatch(int capacity_quads, FlushFn flush)
    : capacity_(capacity_quads > 0 ? capacity_quads : 1), flush_(std::move(flush)) {
    vertices_.reserve(std::size_t(capacity_) * 4);
}

void QuadBatch::add(const Key& key, const Quad& quad) {
    if (!vertices_.empty() && (key != key_ || queued() >= capacity_)) flush();
    if (vertices_.empty()) key_ = key;
    vertices_.insert(vertices_.end(), quad.v, quad.v + 4);
}

void QuadBatch::flush() {
    if (vertices_.empty()) return;
    flush_(key_, vertices_, queued());
    vertices_.clear();
}

Quad QuadBatch::make_quad(const Transform2D& xf, const Rect2& dst, const Rect2& uv,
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

Rect2 QuadBatch::normalized_uv(const Rect2& src, Vector2 tex) {
    if (!src.has_area() || tex.x <= 0 || tex.y <= 0) return Rect2(0, 0, 1, 1);
    return Rect2(src.position.x / tex.x, src.position.y / tex.y, src.size.x / tex.x,
                 src.size.y / tex.y);
}

}  // namespace platform
