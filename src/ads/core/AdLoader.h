#pragma once

// The base of every unit's loader, which keeps at most one loaded ad ready. It holds the load state (changed
// atomically and logged, so that a background load continuation and the main thread never overwrite each
// other silently) and the notifications every concrete loader calls, so that logs, the unit's request and
// fill metrics and the load callbacks stay alike.
//
// The unit owns its loader: the loader refers to the unit and its context without keeping them alive.

#include "ads/core/AdEnums.h"
#include "framework/common/Disposable.h"
#include "framework/logging/ILogger.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string_view>

namespace Corvella::Ads {

class AdError;
class AdInfo;
class AdLoadRequest;
class AdLoadResult;
class IAdLoadCallbacks;
class IAdMetricsRecorder;
class IAdUnitContext;
class IAdUnitInfo;

class AdLoader : public Disposable {
public:
    // ArgumentNullException "adUnit" or "context" without them.
    AdLoader(const std::shared_ptr<IAdUnitInfo>& adUnit, const std::shared_ptr<IAdUnitContext>& context);

    const IAdUnitInfo& AdUnit() const noexcept { return *adUnit_; }
    // The unit while it lives (none once it is gone).
    std::shared_ptr<IAdUnitInfo> LockAdUnit() const noexcept { return adUnitRef_.lock(); }
    const std::string& AdUnitId() const;
    const std::string& AdUnitName() const;
    IAdUnitContext& Context() const noexcept { return *context_; }

    AdLoadStates State() const noexcept { return static_cast<AdLoadStates>(state_.load()); }
    // Exchanges the state; logs the change when it is one.
    void SetState(AdLoadStates state);

    virtual void Initialize() = 0;
    virtual void Load() = 0;
    virtual bool IsLoaded() const = 0;
    // The ad held, or none.
    virtual std::shared_ptr<AdInfo> Peek() const = 0;
    // The ad held that has not been presented yet.
    virtual std::shared_ptr<AdInfo> PeekUnused() const { return Peek(); }
    // Its revenue, 0 without one (the unit's Value, asked for every unit whenever bidding chooses: loaders answer it
    // without handing out the ad).
    virtual double PeekUnusedValue() const;
    // The ad held, released by the loader.
    virtual std::shared_ptr<AdLoadResult> Pop() = 0;

protected:
    Logging::ILogger& Logger() const noexcept { return *logger_; }

    // Logs the start and counts one request.
    void OnAdLoadStarted(const std::shared_ptr<AdLoadRequest>& request);
    // Logs the ad (and its waterfall), counts a request for a load the SDK started by itself (autoLoaded),
    // records the ad's revenue as a loaded value and tells the load callbacks. A revenue that is negative or not
    // a number (an SDK's unknown value) is recorded as 0, with a warning; the ad keeps it as reported.
    void OnAdLoaded(const std::shared_ptr<AdLoadRequest>& request, const std::shared_ptr<AdInfo>& ad, bool autoLoaded);
    void OnAdLoadFailed(const std::shared_ptr<AdLoadRequest>& request, const std::shared_ptr<AdError>& error,
                        bool autoLoaded);
    void OnAdExpired(const std::shared_ptr<AdLoadRequest>& request, const std::shared_ptr<AdInfo>& ad);
    void OnLoadCooldown(const AdLoadRequest& request, std::chrono::nanoseconds cooldown);
    void OnLoadingStopped(const AdLoadRequest& request, std::string_view reason);

    // Replaces the state by `state` when it is `expected`; logs the change.
    bool TrySetLoadState(AdLoadStates state, AdLoadStates expected);
    // The same; InvalidOperationException "{name} {tag} is in invalid state {current number} ({expected}
    // expected, target state is {state})" when the state was another.
    void SetLoadState(AdLoadStates state, AdLoadStates expected);
    // InvalidOperationException "No ads for {name} {tag} is loaded.".
    [[noreturn]] void ThrowNotLoaded() const;

private:
    std::weak_ptr<IAdUnitInfo> adUnitRef_;
    const IAdUnitInfo* adUnit_;
    IAdUnitContext* context_;
    std::shared_ptr<Logging::ILogger> logger_;
    IAdMetricsRecorder* metricsRecorder_;
    IAdLoadCallbacks* loadCallbacks_;
    std::atomic<std::int32_t> state_{static_cast<std::int32_t>(AdLoadStates::Initial)};
};

} // namespace Corvella::Ads
