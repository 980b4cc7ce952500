#pragma once
// NodePicture: a small picture of one node and what is below it, drawn off
// screen at the next draw of the tree whether the node is shown or not (a
// camera nobody watches). Nothing on screen changes. The picture lives as long
// as someone holds the NodePicture; without a window it is never drawn.
//
//   auto pic = tree.pictures().request(camera, 256, 144);
//   ...next frame drawn...
//   if (pic->texture()) thumbnail->set_texture(pic->texture());

#include <memory>
#include <vector>

#include "platform/core/Lifetime.hpp"
#include "platform/render/RenderTarget.hpp"

namespace platform {

class Node;

class NodePicture {
public:
    NodePicture(Node* source, int width, int height);

    /// The picture once drawn; null before the next draw, without a window, or when the
    /// renderer could make no target or the node was gone.
    std::shared_ptr<Texture> texture() const { return target_ ? target_->texture() : nullptr; }
    int width() const { return width_; }
    int height() const { return height_; }

    // ---- drawing side (CanvasDrawer)
    Node* source() const { return source_.get(); }
    void set_target(std::shared_ptr<RenderTarget> target) { target_ = std::move(target); }

private:
    Weak<Node> source_;
    int width_;
    int height_;
    std::shared_ptr<RenderTarget> target_;
};

/// The pictures asked for since the last draw.
class NodePictureQueue {
public:
    /// A picture of source (drawn in configured-screen pixels, scaled down to w x h).
    std::shared_ptr<NodePicture> request(Node* source, int width, int height);
    /// The requests someone still holds, oldest first; the queue is empty afterwards.
    std::vector<std::shared_ptr<NodePicture>> take();

private:
    // Weak, so a request nobody wants any more (or one a windowless run never draws) is
    // not kept alive by the queue.
    std::vector<std::weak_ptr<NodePicture>> pending_;
};

}  // namespace platform
