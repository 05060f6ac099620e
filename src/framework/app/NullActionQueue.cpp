#include "framework/app/NullActionQueue.h"

#include "framework/logging/NullLogger.h"

namespace Corvella {

std::shared_ptr<NullActionQueue> NullActionQueue::Instance() {
    static const auto instance = std::make_shared<NullActionQueue>();
    return instance;
}

std::shared_ptr<IAsyncActionBase> NullActionQueue::Find(const AsyncActionPredicate&) {
    return nullptr;
}

std::shared_ptr<Logging::ILogger> NullActionQueue::ItemLogger() const {
    return Logging::NullLogger::Instance();
}

void NullActionQueue::AddItem(const std::shared_ptr<IActionQueueItem>& item, const CancellationToken&) {
    // Not reached: actions are invoked directly. Kept total so that a direct call cannot lose an item.
    Forget(item->InvokeAsync());
}

} // namespace Corvella
