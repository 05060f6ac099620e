/*
 * Holds what the units of a provider share and arbitrates the busy mark, which a unit takes with
 * SetBusy and gives back with ResetBusy, passing the same pointer both times.
 */
#include "ads/runtime/AdUnitContext.h"

#include "ads/core/AdException.h"
#include "ads/core/AdProviderPluginCollection.h"
#include "framework/core/Exceptions.h"

namespace Corvella::Ads {

AdUnitContext::AdUnitContext(std::shared_ptr<Logging::ILogger> logger,
                             std::shared_ptr<AdProviderPluginCollection> callbacks, AdRewardOptions rewardOptions,
                             AdWatchdogOptions watchdogOptions, const AdRuntime& runtime)
    : logger_(std::move(logger)), callbacks_(std::move(callbacks)), rewardOptions_(rewardOptions),
      watchdogOptions_(watchdogOptions), runtime_(runtime) {
    if (!logger_) {
        throw ArgumentNullException("logger");
    }
    if (!callbacks_) {
        throw ArgumentNullException("callbacks");
    }
}

void AdUnitContext::SetBusy(const void* owner) {
    const void* expected = nullptr;
    // Test and set are one atomic step, so of two threads that both find the mark free, just one
    // takes it and the other throws.
    if (!owner_.compare_exchange_strong(expected, owner)) {
        throw AdProviderBusyException();
    }
}

bool AdUnitContext::ResetBusy(const void* owner) noexcept {
    const void* expected = owner;
    // A null owner would match a free mark and report a release that never happened.
    return owner != nullptr && owner_.compare_exchange_strong(expected, nullptr);
}

} // namespace Corvella::Ads
