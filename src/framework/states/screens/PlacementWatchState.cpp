/*
 * Ties a completion-source state to the update provider: each update compares the queue's busy
 * flag with the awaited value and, on a match, completes the task that Execute is awaiting.
 * Execute owns the subscription and ends it before passing on the command or the error.
 */
#include "framework/states/screens/PlacementWatchState.h"

#include "framework/app/UpdateExtensions.h"
#include "framework/core/Exceptions.h"

namespace Corvella::States {

PlacementWatchState::PlacementWatchState(std::shared_ptr<IUpdateProvider> updateProvider,
                                         std::shared_ptr<IPlacementCollection> placementCollection,
                                         bool completeWhenBusy)
    : updateProvider_(std::move(updateProvider)), placementCollection_(std::move(placementCollection)),
      completeWhenBusy_(completeWhenBusy) {
    if (!updateProvider_) {
        throw ArgumentNullException("updateProvider");
    }
    if (!placementCollection_) {
        throw ArgumentNullException("placementCollection");
    }
}

void PlacementWatchState::CheckPlacements() {
    // With completeWhenBusy_ false, an idle queue (false == false) completes the state and a busy
    // one keeps it waiting. The IsCompleted test stops later updates from building another
    // command.
    if (placementCollection_->IsBusy() == completeWhenBusy_ && !CompletionSource().Task().IsCompleted()) {
        TryComplete(MakeCommand());
    }
}

Task<CommandPtr> PlacementWatchState::Execute(std::shared_ptr<IStateContext> context,
                                              CancellationToken cancellationToken) {
    auto subscription = UpdateExtensions::Subscribe(*updateProvider_, [this] { CheckPlacements(); });
    // The error is parked so that success and failure both reach Dispose; the callback captures
    // this and must not outlive the run.
    std::exception_ptr error;
    CommandPtr command;
    try {
        command = co_await StateWithCompletionSource::Execute(std::move(context), std::move(cancellationToken));
    } catch (...) {
        error = std::current_exception();
    }
    if (subscription) {
        subscription->Dispose();
    }
    if (error) {
        std::rethrow_exception(error);
    }
    co_return command;
}

} // namespace Corvella::States
