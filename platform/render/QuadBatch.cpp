#include "platform/render/QuadBatch.hpp"

namespace platform {

QuadBatch::QuadBatch(int capacity_quads, FlushFn flush)
    : capacity_(capacity_quads > 0 ? capacity_quads : 1),
      flush_(std::move(flush)),
      // Left unwritten until quads are queued: a large batch costs no memory it does not use.
      vertices_(new Vertex[std::size_t(capacity_) * 4]) {}

void QuadBatch::flush() {
    if (queued_ == 0) return;
    flush_(key_, std::span<const Vertex>(vertices_.get(), std::size_t(queued_) * 4), queued_);
    queued_ = 0;
}

}  // namespace platform
