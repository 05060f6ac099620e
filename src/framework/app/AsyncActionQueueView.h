#pragma once

// A scene component that carries a queue for the objects under it (for example the queue their image
// downloads go through). It has no behaviour of its own.

#include "framework/app/IAsyncActionQueue.h"
#include "platform/engine/Behaviour.h"

#include <memory>

namespace Corvella {

class AsyncActionQueueView : public Engine::Behaviour {
public:
    AsyncActionQueueView() = default;
    AsyncActionQueueView(const AsyncActionQueueView&) = default;

    const std::shared_ptr<IAsyncActionQueue>& Queue() const noexcept { return queue_; }
    void SetQueue(std::shared_ptr<IAsyncActionQueue> queue) { queue_ = std::move(queue); }

private:
    std::shared_ptr<IAsyncActionQueue> queue_;
};

} // namespace Corvella
