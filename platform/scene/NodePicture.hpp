#pragma once
// NodePicture: a small picture of one node and what is below it, as it is at
// the next draw of the tree, whether the node is shown or not (a camera nobody
// watches), drawn off screen. Nothing on screen changes. The picture lives as
// long as someone holds the NodePicture; without a window it is never drawn.
//
// The desk asks for every camera at once, and drawing them all in one frame
// made it the slowest of the shift: so the next draw only writes down what each
// picture shows (DrawRecording), and its GL work is sent one picture a frame
// after that. A picture of something that could change meanwhile (a viewport's
// picture inside it) is drawn at once instead.
//
//   auto pic = tree.pictures().request(camera, 256, 144);
//   ...a few frames drawn...
//   if (pic->texture()) thumbnail->set_texture(pic->texture());

#include <deque>
#include <memory>
#include <vector>

#include "platform/core/Lifetime.hpp"
#include "platform/render/DrawRecording.hpp"
#include "platform/render/RenderTarget.hpp"

namespace platform {

class Node;

class NodePicture {
public:
    NodePicture(Node* source, int width, int height);

    /// The picture once drawn; null before it is (up to one frame a picture waiting after the
    /// next draw), without a window, or when the renderer could make no target or the node
    /// was gone at the next draw.
    std::shared_ptr<Texture> texture() const { return target_ ? target_->texture() : nullptr; }
    int width() const { return width_; }
    int height() const { return height_; }

    // ---- drawing side (CanvasDrawer)
    Node* source() const { return source_.get(); }
    void set_target(std::shared_ptr<RenderTarget> target) { target_ = std::move(target); }
    /// What the picture shows, written down at the draw after the request, until it is sent.
    void set_recording(std::unique_ptr<DrawRecording> recording) { recording_ = std::move(recording); }
    std::unique_ptr<DrawRecording> take_recording() { return std::move(recording_); }

private:
    Weak<Node> source_;
    int width_;
    int height_;
    std::shared_ptr<RenderTarget> target_;
    std::unique_ptr<DrawRecording> recording_;
};

/// The pictures asked for since the last draw.
class NodePictureQueue {
public:
    /// A picture of source (drawn in configured-screen pixels, scaled down to w x h).
    std::shared_ptr<NodePicture> request(Node* source, int width, int height);
    /// The requests someone still holds, oldest first; the queue is empty afterwards.
    std::vector<std::shared_ptr<NodePicture>> take();
    /// Has count targets of width x height made between frames (CanvasDrawer::draw_ahead), one
    /// a frame, for pictures of that size to come: the GL driver's making of a target then
    /// leaves the frames that send them. Spares of another size are let go.
    void keep_ready(int width, int height, int count);

    // ---- drawing side (CanvasDrawer)
    /// A picture written down whose GL work waits for a later frame.
    void wait_to_send(const std::shared_ptr<NodePicture>& picture);
    /// The oldest picture waiting to be sent that someone still holds, taken off; else null.
    std::shared_ptr<NodePicture> next_to_send();
    /// Whether another spare target is to be made, and its size.
    bool wants_spare(int& width, int& height) const;
    /// The spare made (null when the renderer could make none: it is not asked again).
    void add_spare(std::shared_ptr<RenderTarget> target);
    /// A spare target of width x height, taken off; else null.
    std::shared_ptr<RenderTarget> take_spare(int width, int height);

private:
    // Weak, so a request nobody wants any more (or one a windowless run never draws) is
    // not kept alive by the queue.
    std::vector<std::weak_ptr<NodePicture>> pending_;
    std::deque<std::weak_ptr<NodePicture>> to_send_;
    std::vector<std::shared_ptr<RenderTarget>> spares_;
    int spare_width_ = 0, spare_height_ = 0;
    int spares_to_make_ = 0;
};

}  // namespace platform
