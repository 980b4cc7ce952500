/*
 * Moves the making of one picture through PENDING, RUNNING and DONE. Whoever wins claim() alone
 * works on piece_ and result_, and the release store that ends its turn hands both to the next
 * claimer. step() goes back to PENDING between pieces, so run() or take() can carry on with a
 * half-made picture.
 */
#include "platform/resources/PixelJob.hpp"

#include <memory>

namespace platform {

PixelJob::PixelJob(std::function<Result()> make)
    : start_([make = std::move(make)]() -> Piece {
          return [make](Result& out) {
              out = make();
              return true;
          };
      }) {}

std::shared_ptr<PixelJob> PixelJob::in_pieces(Start start) {
    return std::shared_ptr<PixelJob>(new PixelJob(Pieces{}, std::move(start)));
}

bool PixelJob::claim() {
    int expected = PENDING;
    return state_.compare_exchange_strong(expected, RUNNING, std::memory_order_acq_rel);
}

// The caller must hold RUNNING; a making that step() began is continued, not restarted.
void PixelJob::finish() {
    if (!piece_) piece_ = start_();
    while (!piece_(result_)) {
    }
    piece_ = nullptr;
}

void PixelJob::run() {
    if (!claim()) return;
    finish();
    state_.store(DONE, std::memory_order_release);
}

bool PixelJob::step() {
    // A failed claim means finished (true) or in another thread's hands (false).
    if (!claim()) return done();
    if (!piece_) piece_ = start_();
    const bool made = piece_(result_);
    if (made) piece_ = nullptr;
    state_.store(made ? DONE : PENDING, std::memory_order_release);
    return made;
}

PixelJob::Result PixelJob::take() {
    if (claim()) {
        finish();
    } else if (!done()) {
        // A worker is at it: the frame does not wait for it, but makes the pixels afresh.
        Result afresh;
        // Works on a local result, because piece_ and result_ belong to the worker until it leaves
        // RUNNING.
        for (Piece piece = start_(); !piece(afresh);) {
        }
        return afresh;
    }
    state_.store(DONE, std::memory_order_release);
    return std::move(result_);
}

}  // namespace platform
