#include "platform/resources/PixelJob.hpp"

namespace platform {

void PixelJob::run() {
    int expected = PENDING;
    if (!state_.compare_exchange_strong(expected, RUNNING, std::memory_order_acq_rel)) return;
    result_ = make_();
    state_.store(DONE, std::memory_order_release);
}

PixelJob::Result PixelJob::take() {
    int expected = PENDING;
    if (state_.compare_exchange_strong(expected, RUNNING, std::memory_order_acq_rel)) return make_();
    if (expected == DONE) return std::move(result_);
    // A worker is at it: the frame does not wait for it.
    return make_();
}

}  // namespace platform
