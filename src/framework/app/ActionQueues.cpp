#include "framework/app/ActionQueues.h"

namespace Corvella {

ActionQueues ActionQueues::Create(Logging::ILoggerFactory& loggerFactory) {
    ActionQueues queues;
    queues.Background = AsyncActionQueue::Create(loggerFactory, "BackgroundQueue", 2, nullptr);
    queues.Foreground = AsyncActionQueue::Create(loggerFactory, "ForegroundQueue", 3, nullptr);
    queues.LargeContent = AsyncActionQueue::Create(loggerFactory, "LargeContentQueue", 1, nullptr);
    return queues;
}

void ActionQueues::Publish() const {
    AsyncActionQueue::SetBackgroundQueue(Background);
    AsyncActionQueue::SetForegroundQueue(Foreground);
    AsyncActionQueue::SetLargeContentQueue(LargeContent);
}

void ActionQueues::Start() const {
    for (const auto& queue : {Background, Foreground, LargeContent}) {
        if (queue) {
            queue->Start();
        }
    }
}

void ActionQueues::Dispose() const {
    if (AsyncActionQueue::BackgroundQueue() == Background) {
        AsyncActionQueue::SetBackgroundQueue(nullptr);
    }
    if (AsyncActionQueue::ForegroundQueue() == Foreground) {
        AsyncActionQueue::SetForegroundQueue(nullptr);
    }
    if (AsyncActionQueue::LargeContentQueue() == LargeContent) {
        AsyncActionQueue::SetLargeContentQueue(nullptr);
    }
    for (const auto& queue : {Background, Foreground, LargeContent}) {
        if (queue) {
            queue->Dispose();
        }
    }
}

} // namespace Corvella
