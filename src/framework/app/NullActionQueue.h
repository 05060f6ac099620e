#pragma once

// A queue that queues nothing: every action is invoked at once with the caller's token and its own task is
// returned.

#include "framework/app/IAsyncActionQueue.h"

#include <memory>

namespace Corvella {

class NullActionQueue final : public IAsyncActionQueue {
public:
    static std::shared_ptr<NullActionQueue> Instance();

    // Always null.
    std::shared_ptr<IAsyncActionBase> Find(const AsyncActionPredicate& predicate) override;
    std::string ToString() const override { return "NullActionQueue"; }

protected:
    bool InvokesDirectly() const noexcept override { return true; }
    std::shared_ptr<Logging::ILogger> ItemLogger() const override;
    void AddItem(const std::shared_ptr<IActionQueueItem>& item, const CancellationToken& cancellationToken) override;
};

} // namespace Corvella
