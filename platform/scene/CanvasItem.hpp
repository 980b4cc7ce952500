#pragma once
// CanvasItem: a node that is drawn. Its tint (`modulate`) multiplies itself and
// all its children; `self_modulate` only itself. Channels above 1 brighten:
// tints reach the renderer as they are, never clamped.
//
// Placement: each item has a local transform (Node2D: position, rotation,
// scale; Control: position, scale) relative to the nearest canvas item above
// it. Nodes that are not canvas items (a plain Node, a Timer) pass their
// parent's transform and tint through unchanged. A CanvasLayer or a Viewport
// starts afresh: identity transform, white tint, visible.
//
// Drawing (CanvasDrawer): depth first in tree order, parents before their
// children, so later items cover earlier ones. A hidden item skips its whole
// subtree. An item with a material draws itself (not its children) through it,
// with the material's "time" uniform set to the tree's time.

#include <memory>

#include "platform/core/Transform2D.hpp"
#include "platform/core/Variant.hpp"
#include "platform/resources/Material.hpp"
#include "platform/scene/Node.hpp"

namespace platform {

class Renderer;

class CanvasItem : public Node {
public:
    static constexpr Kind KIND = KIND_CANVAS_ITEM;
    explicit CanvasItem(std::string name = "") : Node(std::move(name)) { add_kind(KIND); }
    const char* class_name() const override { return "CanvasItem"; }

    bool visible = true;
    Color modulate{1, 1, 1, 1};
    Color self_modulate{1, 1, 1, 1};
    /// Shader and uniforms this item draws itself with; null draws plain.
    std::shared_ptr<Material> material;

    void show() { visible = true; }
    void hide() { visible = false; }
    /// Visible itself and every canvas-item ancestor up to the nearest canvas layer or viewport,
    /// and every canvas layer above it visible too.
    bool is_visible_in_tree() const;
    /// Product of the modulates of this item and its canvas-item ancestors up to the nearest
    /// canvas layer or viewport (self_modulate not included).
    Color global_modulate() const;

    /// Placement relative to the parent canvas item.
    virtual Transform2D get_transform() const { return {}; }
    /// Placement on the canvas this item is drawn on (the screen, a layer or a viewport).
    Transform2D get_global_transform() const;
    /// The global transform of the canvas item above, identity at a layer or viewport.
    Transform2D get_parent_global_transform() const;

    /// Draws the item itself, not its children. xf is its global transform and tint the
    /// product of the inherited tints, its modulate and its self_modulate.
    virtual void _draw(Renderer& renderer, const Transform2D& xf, const Color& tint) {}
};

/// Whether the node starts a canvas of its own (a CanvasLayer or a Viewport): transforms,
/// tints and visibility of the items above it do not reach below it.
bool starts_canvas(const Node* node);

}  // namespace platform
