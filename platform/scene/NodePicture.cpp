/*
 * Queues picture requests and keeps a stock of render targets of one size. Both request queues
 * hold weak pointers, so dropping the last shared pointer to a picture cancels it without a call.
 * For the stock, keep_ready sets how many are missing, wants_spare and add_spare fill the gap one
 * by one, and take_spare hands them out.
 */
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

void NodePictureQueue::keep_ready(int width, int height, int count) {
    std::erase_if(spares_, [&](const auto& t) { return t->width() != width || t->height() != height; });
    spare_width_ = width;
    spare_height_ = height;
    // With count 3 and one fitting spare, 2 are to be made; with count 1 and two spares, 0, and
    // the surplus stays.
    spares_to_make_ = std::max(0, count - static_cast<int>(spares_.size()));
}

bool NodePictureQueue::wants_spare(int& width, int& height) const {
    width = spare_width_;
    height = spare_height_;
    return spares_to_make_ > 0;
}

void NodePictureQueue::add_spare(std::shared_ptr<RenderTarget> target) {
    // A null target uses up its turn too, so a failed creation is not repeated until keep_ready
    // sets a new number.
    --spares_to_make_;
    if (target) spares_.push_back(std::move(target));
}

std::shared_ptr<RenderTarget> NodePictureQueue::take_spare(int width, int height) {
    auto it = std::find_if(spares_.begin(), spares_.end(),
                           [&](const auto& t) { return t->width() == width && t->height() == height; });
    if (it == spares_.end()) return nullptr;
    auto target = std::move(*it);
    // Taking a spare orders no replacement; the next keep_ready counts again.
    spares_.erase(it);
    return target;
}

}  // namespace platform
