#pragma once

// What every unit of one provider shares: the provider's logger, the plugins, the reward and watchdog options,
// the runtime, and the busy mark that keeps two full-screen ads from showing at once. The mark is an owner (the
// unit that took it), set and cleared only by compare-and-exchange, so any thread may ask IsBusy.

#include "ads/core/AdRewardOptions.h"
#include "ads/core/AdRuntime.h"
#include "ads/core/AdWatchdogOptions.h"
#include "framework/logging/ILogger.h"

#include <atomic>
#include <memory>

namespace Corvella::Ads {

class AdProviderPluginCollection;

class AdUnitContext {
public:
    // ArgumentNullException "logger" or "callbacks" without them.
    AdUnitContext(std::shared_ptr<Logging::ILogger> logger, std::shared_ptr<AdProviderPluginCollection> callbacks,
                  AdRewardOptions rewardOptions, AdWatchdogOptions watchdogOptions,
                  const AdRuntime& runtime = AdRuntime::Default());

    const std::shared_ptr<Logging::ILogger>& Logger() const noexcept { return logger_; }
    AdProviderPluginCollection& Callbacks() const noexcept { return *callbacks_; }
    const std::shared_ptr<AdProviderPluginCollection>& CallbacksPointer() const noexcept { return callbacks_; }
    const AdRewardOptions& RewardOptions() const noexcept { return rewardOptions_; }
    const AdWatchdogOptions& WatchdogOptions() const noexcept { return watchdogOptions_; }
    const AdRuntime& Runtime() const noexcept { return runtime_; }

    bool IsBusy() const noexcept { return owner_.load() != nullptr; }
    // Takes the mark for the owner; AdProviderBusyException when anyone holds it, the owner itself included.
    void SetBusy(const void* owner);
    // Clears the mark when the owner holds it; whether it did.
    bool ResetBusy(const void* owner) noexcept;

private:
    std::shared_ptr<Logging::ILogger> logger_;
    std::shared_ptr<AdProviderPluginCollection> callbacks_;
    AdRewardOptions rewardOptions_;
    AdWatchdogOptions watchdogOptions_;
    AdRuntime runtime_;
    std::atomic<const void*> owner_{nullptr};
};

} // namespace Corvella::Ads
