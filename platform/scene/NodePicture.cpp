#include "platform/scene/NodePicture.hpp"

#include <algorithm>

#include "platform/scene/Node.hpp"

namespace platform {

NodePicture::NodePicture(Node* source, int width, int height) : source_(source), width_(width), height_(height) {}

std::shared_ptr<NodePicture> NodePictureQueue::request(Node* source, int width, int height) {
    pending_.erase(std::remove_if(pending_.begin(), pending_.end(), [](const auto& w) { return w.expired(); }),
                   pending_.end());
    auto picture = std::make_shared<NodePicture>(source, width, height);
    pending_.push_back(picture);
    return picture;
}

std::vector<std::shared_ptr<NodePicture>> NodePictureQueue::take() {
    std::vector<std::shared_ptr<NodePicture>> out;
    for (const auto& w : pending_)
        if (auto p = w.lock()) out.push_back(std::move(p));
    pending_.clear();
    return out;
}

void NodePictureQueue::wait_to_send(const std::shared_ptr<NodePicture>& picture) { to_send_.push_back(picture); }

std::shared_ptr<NodePicture> NodePictureQueue::next_to_send() {
    while (!to_send_.empty()) {
        auto picture = to_send_.front().lock();
        to_send_.pop_front();
        if (picture) return picture;
    }
    return nullptr;
}

}  // namespace platform
