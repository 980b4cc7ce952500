#pragma once
// Sprite: a picture placed by a Node2D: drawn at its own pixel size, centred
// on the node's origin (centered) or from its top-left corner, moved by
// offset, optionally mirrored. A part of the texture can be drawn instead of
// the whole (region), and the texture (or region) can be a sheet of
// hframes x vframes equal cells of which `frame` is shown, counted row by row.

#include <memory>

#include "platform/core/Rect2.hpp"
#include "platform/resources/Texture.hpp"
#include "platform/scene/Node2D.hpp"

namespace platform {

class Sprite : public Node2D {
public:
    using Node2D::Node2D;
    const char* class_name() const override { return "Sprite"; }

    std::shared_ptr<Texture> texture;
    bool centered = true;
    Vector2 offset;
    bool flip_h = false;
    bool flip_v = false;
    /// Draw only region_rect (texture pixels) of the texture.
    bool region_enabled = false;
    Rect2 region_rect;
    /// Cells of the sheet across and down (values below 1 count as 1).
    int hframes = 1;
    int vframes = 1;
    /// The cell shown, row by row from the top-left (kept within the sheet).
    int frame = 0;

    /// The texture pixels drawn this frame (the region's or the sheet cell's).
    Rect2 source_rect() const;
    /// The rectangle the picture covers, in the node's own coordinates.
    Rect2 get_rect() const;

    void _draw(Renderer& renderer, const Transform2D& xf, const Color& tint) override;

    /// Where a picture of size lands for a sprite node: centred on the origin or from it, plus offset.
    static Rect2 placed_rect(Vector2 size, bool centered, Vector2 offset);
};

}  // namespace platform
