/*
 * Builds a list of downloads for one farm, its own asset first and then a limited number of its
 * locations, and runs them one after another. The list is fixed in the constructor; InvokeAsync
 * only walks it. The object must be owned by a shared pointer, since the running coroutine holds
 * one to stay valid between downloads.
 */
#include "farm/loading/FarmLoadAction.h"

#include "framework/core/CancellationToken.h"
#include "framework/core/Exceptions.h"

namespace Corvella::Tillora {

FarmLoadAction::FarmLoadAction(const FarmData_SO& farmData, std::int32_t maxLocations,
                               std::shared_ptr<Logging::ILogger> logger)
    : farmId_(farmData.FarmStringType()), logger_(std::move(logger)) {
    actions_.reserve(farmData.LocationsDataList().size() + 1);
    // Without a valid farm asset the list stays empty, locations included, and InvokeAsync ends
    // without doing anything.
    if (!farmData.FarmAsset().RuntimeKeyIsValid()) {
        return;
    }
    actions_.push_back(std::make_shared<Download>(farmData.FarmAsset().RuntimeKey(), farmId_, true));
    std::int32_t added = 0;
    for (const auto& location : farmData.LocationsDataList()) {
        // The limit counts: a farm's later locations come with its next load, not with a preload.
        if (added >= maxLocations) {
            break;
        }
        // Skipped locations do not use up the limit: with a limit of 2 and an invalid first
        // location, the second and third are added.
        if (!location || !location->LocationAsset().RuntimeKeyIsValid()) {
            continue;
        }
        actions_.push_back(
            std::make_shared<Download>(location->LocationAsset().RuntimeKey(), location->LocationId(), true));
        ++added;
    }
}

Task<> FarmLoadAction::InvokeAsync(CancellationToken cancellationToken) {
    return Run(shared_from_this(), std::move(cancellationToken));
}

Task<> FarmLoadAction::Run(std::shared_ptr<FarmLoadAction> self, CancellationToken cancellationToken) {
    for (const auto& action : self->actions_) {
        if (cancellationToken.IsCancellationRequested()) {
            co_return;
        }
        std::exception_ptr failure;
        try {
            Task<> download = action->InvokeAsync(cancellationToken);
            co_await download;
        } catch (...) {
            failure = std::current_exception();
        }
        if (!failure) {
            continue;
        }
        // Cancellation ends the whole run without a log entry. Any other failure is logged and the
        // next download still runs, so the caller's task does not report it.
        if (IsOperationCanceled(failure)) {
            co_return;
        }
        if (self->logger_) {
            self->logger_->LogError(failure, "{Action} failed", action->ToString());
        }
    }
}

} // namespace Corvella::Tillora
