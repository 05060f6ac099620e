#pragma once

// One mediation ad unit of a provider: its definition, its loader (made by the format's client), its metrics
// (kept under "<provider>:<format>:<tag>:Metrics" in the settings storage, when there is one) and its current
// presentation. It is the context of its loader and of its presentations: their log, load callbacks (the
// plugins) and present callbacks (the unit itself, which passes every event to the plugins and loads again after
// a dismissal or a failed presentation).
//
// Main thread, except the loader's notifications, which the loader hands to the main thread itself. Created by
// the builder through Create (the loader needs the unit as a shared object).

#include "ads/core/AdMetrics.h"
#include "ads/core/AdPlacement.h"
#include "ads/core/AdUnitDefinition.h"
#include "ads/core/IAdPresentCallbacks.h"
#include "ads/core/IAdUnit.h"
#include "ads/core/IAdUnitContext.h"
#include "framework/app/IAsyncInitializable.h"
#include "framework/common/Disposable.h"
#include "framework/core/Event.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace Corvella {
class IKeyValueStorage;
}

namespace Corvella::Ads {

class AdLoader;
class AdLoadResult;
class AdUnitContext;
class IAdUnitClient;

class AdUnitImpl final : public Disposable,
                         public IAdUnit,
                         public IAdUnitContext,
                         public IAdPresentCallbacks,
                         public IAsyncInitializable,
                         public std::enable_shared_from_this<AdUnitImpl> {
public:
    struct Options {
        std::shared_ptr<AdUnitContext> Context;
        std::shared_ptr<IAdUnitClient> Client;
        // None: the metrics are neither read nor stored.
        std::shared_ptr<IKeyValueStorage> Storage;
        std::string ProviderId;
        std::string AdUnitName;
        std::int32_t Segment = 0;
        AdUnitDefinition Definition{{}, 0};
        AdUnitFlags Flags = AdUnitFlags::None;
        // Its id and position serve a presentation that asks for none; never full screen.
        AdPlacement DefaultPlacement;
    };

    // The unit with the loader of its client. ArgumentNullException "context" or "client" without them.
    static std::shared_ptr<AdUnitImpl> Create(Options options);
    ~AdUnitImpl() override;

    void Dispose() override { Disposable::Dispose(); }

    // The definition.
    const std::string& AdProvider() const override { return providerId_; }
    const std::string& AdUnitName() const override { return adUnitName_; }
    const std::string& AdUnitId() const override { return adUnitId_; }
    std::int32_t Segment() const override { return segment_; }
    const std::string& Tag() const override { return tag_; }
    AdUnitFlags Flags() const override { return flags_; }
    const std::string& MetricsKey() const noexcept { return metricsKey_; }
    const AdPlacement& DefaultPlacement() const noexcept { return defaultPlacement_; }

    // The info.
    const IAdMetrics& Metrics() const override { return metrics_; }
    const AdMetrics& UnitMetrics() const noexcept { return metrics_; }
    double Value() const override;
    std::shared_ptr<AdInfo> LoadedAd() const override;
    std::shared_ptr<AdPresentResult> PresentResult() const override { return presentResult_; }
    AdLoadStates LoadState() const override;
    bool IsInitialized() const noexcept { return initialized_; }
    bool Enabled() const noexcept { return enabled_; }
    const std::shared_ptr<AdLoader>& Loader() const noexcept { return loader_; }

    // ObjectDisposedException once disposed; disabling a unit whose ad is shown dismisses it.
    void SetEnabled(bool enabled) override;
    bool CanPresent(const AdPlacement& placement, AdUnavailableReason& reason) const override;
    bool CanPresent(const AdPlacement& placement, double& value, AdUnavailableReason& reason) const override;
    std::shared_ptr<AdPresentResult> Present(const AdPlacement& placement, std::shared_ptr<IAdUnitInfo> originalAdUnit,
                                             std::optional<std::string> funnel,
                                             CancellationToken cancellationToken) override;
    void Dismiss() override;

    // The stored metrics are read (a text that does not read is logged and ignored), then the loader starts.
    Task<> InitializeAsync(CancellationToken cancellationToken) override;
    // From the provider's listener: a full-screen presentation hears of the application's pause and resume.
    void OnApplicationPause(bool paused);

    // "{format} {tag} ({id})", then " LoadState={state} Value={currency} {revenue:N}" with a loaded ad.
    std::string ToString() const;

    // As the context of its loader and presentations.
    const std::shared_ptr<Logging::ILogger>& Logger() const override;
    IAdLoadCallbacks* LoadCallbacks() const override;
    IAdPresentCallbacks* PresentCallbacks() const override { return const_cast<AdUnitImpl*>(this); }
    IAdMetricsRecorder& MetricsRecorder() const override { return metrics_; }
    const AdRewardOptions& RewardOptions() const override;
    const AdWatchdogOptions& WatchdogOptions() const override;
    const AdRuntime& Runtime() const override;

    // The events of its presentations.
    void OnAdPresentStarted(const Result& result, const Ad& ad) override;
    void OnAdPresentCompleted(const Result& result, const Ad& ad, const std::shared_ptr<AdError>& error,
                              const std::exception_ptr& exception) override;
    void OnAdPresented(const Result& result, const Ad& ad) override;
    void OnAdRefreshed(const Result& result, const Ad& ad) override;
    void OnAdPresentFailed(const Result& result, const Ad& ad, const std::shared_ptr<AdError>& error) override;
    void OnAdPresentError(const Result& result, const Ad& ad, std::string_view error,
                          std::string_view errorInfo) override;
    void OnAdImpressionRecorded(const Result& result, const Ad& ad) override;
    void OnAdPaid(const Result& result, const Ad& ad) override;
    void OnAdRewarded(const Result& result, const Ad& ad) override;
    void OnAdClicked(const Result& result, const Ad& ad) override;
    void OnAdExpanded(const Result& result, const Ad& ad) override;
    void OnAdCollapsed(const Result& result, const Ad& ad) override;
    void OnAdDismissed(const Result& result, const Ad& ad) override;

protected:
    void Dispose(bool disposing) override;

private:
    explicit AdUnitImpl(Options options);

    // The check every presentation passes first (reason Unknown when it does).
    bool CanPresentCommon(const AdPlacement& placement, AdUnavailableReason& reason) const;
    // Takes the presented ad away and asks it to dismiss itself.
    void DismissPresentedAd();
    void ReleaseBusy() noexcept;
    template <typename Call> void Forward(std::string_view operation, const Call& call) noexcept;
    void StoreMetrics() noexcept;

    std::shared_ptr<AdUnitContext> context_;
    std::shared_ptr<IAdUnitClient> client_;
    std::shared_ptr<IKeyValueStorage> storage_;
    std::string providerId_;
    std::string adUnitName_;
    std::string adUnitId_;
    std::int32_t segment_;
    std::string tag_;
    AdUnitFlags flags_;
    AdPlacement defaultPlacement_;
    std::string metricsKey_;
    mutable AdMetrics metrics_;
    std::shared_ptr<AdLoader> loader_;
    bool initialized_ = false;
    bool enabled_ = true;
    std::shared_ptr<AdLoadResult> presentedAd_;
    std::shared_ptr<AdPresentResult> presentResult_;
    EventSubscription viewDismissed_;
};

} // namespace Corvella::Ads
