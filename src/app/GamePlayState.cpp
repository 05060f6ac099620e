/*
 * Holds waiting tasks until Set completes them together; later waits finish at once, and
 * destruction cancels those still open.
 */
#include "app/GamePlayState.h"

namespace Corvella::App {

GameStartSignal::~GameStartSignal() {
    for (const auto& waiter : waiters_) {
        waiter.TrySetCanceled();
    }
}

void GameStartSignal::Set() {
    set_ = true;
    // Looping over a local list keeps it valid even if a resumed waiter destroys the signal.
    auto waiters = std::move(waiters_);
    waiters_.clear();
    for (const auto& waiter : waiters) {
        waiter.TrySetResult();
    }
}

Task<> GameStartSignal::WaitAsync() {
    if (set_) {
        return Task<>::CompletedTask();
    }
    waiters_.emplace_back();
    return waiters_.back().Task();
}

} // namespace Corvella::App
