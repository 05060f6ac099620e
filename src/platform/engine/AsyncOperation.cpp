/*
 * Lets an operation finish exactly once; the done flag decides whether a handler is stored or run
 * at once.
 */
#include "platform/engine/AsyncOperation.h"

#include <algorithm>

namespace Corvella::Engine {

EventSubscription AsyncOperation::WhenCompleted(std::function<void(AsyncOperation&)> handler) {
    if (IsDone()) {
        if (handler) {
            handler(*this);
        }
        return {};
    }
    return completed_.Subscribe(std::move(handler));
}

void AsyncOperation::SetProgress(float progress) {
    if (IsDone()) {
        return;
    }
    // Passing 1.0f stores 0.999, so a reading of 1 comes from Complete.
    progress_.store(std::clamp(progress, 0.0f, 0.999f), std::memory_order_release);
}

void AsyncOperation::Complete() {
    if (done_.exchange(true, std::memory_order_acq_rel)) {
        return;
    }
    progress_.store(1.0f, std::memory_order_release);
    // Done is already set, so a handler calling WhenCompleted here runs at once.
    completed_.Raise(*this);
    completed_.Clear();
}

} // namespace Corvella::Engine
