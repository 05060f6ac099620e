#pragma once

// The shared behaviour of the screens' idle states: while the state runs, a per-frame check looks at the
// placement queue and completes the state once the queue's busy flag has the awaited value. The check is a
// subscription to the application's update provider (the update dispatcher); it ends with the state, also on
// failure.

#include "framework/app/IUpdateProvider.h"
#include "framework/states/StateWithCompletionSource.h"
#include "framework/states/screens/IPlacementCollection.h"

#include <functional>
#include <memory>

namespace Corvella::States {

class PlacementWatchState : public StateWithCompletionSource {
public:
    Task<CommandPtr> Execute(std::shared_ptr<IStateContext> context, CancellationToken cancellationToken) override;

protected:
    PlacementWatchState(std::shared_ptr<IUpdateProvider> updateProvider,
                        std::shared_ptr<IPlacementCollection> placementCollection, bool completeWhenBusy);

    // The command the state completes with.
    virtual CommandPtr MakeCommand() const = 0;

private:
    void CheckPlacements();

    std::shared_ptr<IUpdateProvider> updateProvider_;
    std::shared_ptr<IPlacementCollection> placementCollection_;
    bool completeWhenBusy_;
};

} // namespace Corvella::States
