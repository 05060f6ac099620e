#pragma once

// Fakes of the ads framework's contracts for the tests of ads/core and of the folders built on it: a unit
// with settable answers, its context, a runtime on a manual clock whose waits fire only when the test moves
// time, a plugin that records what it is told, and a load result that presents with a real presentation.

#include "ads/core/AdEnums.h"
#include "ads/core/AdInfo.h"
#include "ads/core/AdLoadRequest.h"
#include "ads/core/AdLoadResult.h"
#include "ads/core/AdMetrics.h"
#include "ads/core/AdPresentResult.h"
#include "ads/core/AdProviderPlugin.h"
#include "ads/core/AdRuntime.h"
#include "ads/core/IAdUnit.h"
#include "ads/core/IAdUnitContext.h"
#include "framework/core/Clock.h"
#include "framework/core/Task.h"
#include "framework/core/TimerQueue.h"
#include "framework/logging/LoggerFactory.h"
#include "framework/logging/RecordingLoggerTarget.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace Corvella::Ads::Testing {

// Time and threads of the ads on a manual clock. Waits fire when Advance passes their end; the watchdog's loop
// starts on the calling thread and goes on on the thread that moves time; hand-offs to the main thread run at
// once on the calling thread (the test's thread is the main thread).
class ManualAdRuntime {
public:
    ManualAdRuntime();

    const std::shared_ptr<ManualClock>& Clock() const noexcept { return clock_; }
    // The runtime to give to contexts and ads; it refers to this object's shared state.
    const AdRuntime& Runtime() const noexcept { return runtime_; }
    // Moves the clock, firing the waits that end on the way.
    void Advance(std::chrono::milliseconds by);
    // Waits scheduled and not yet ended.
    std::size_t PendingWaits() const;
    // The background tasks started so far.
    std::vector<Task<>> BackgroundTasks() const;
    // Main-thread hand-offs run so far.
    std::int32_t MainThreadCalls() const;

    struct State;

private:
    std::shared_ptr<ManualClock> clock_;
    std::shared_ptr<State> state_;
    AdRuntime runtime_;
};

// An ad unit whose answers the test sets.
class FakeAdUnit final : public IAdUnit {
public:
    FakeAdUnit(std::string name, std::string id, std::int32_t segment, AdUnitFlags flags);
    ~FakeAdUnit() override;

    static std::shared_ptr<FakeAdUnit> Banner(std::string id = "banner-0", std::int32_t segment = 0);
    static std::shared_ptr<FakeAdUnit> Interstitial(std::string id = "inter-0", std::int32_t segment = 0);
    static std::shared_ptr<FakeAdUnit> RewardedVideo(std::string id = "video-0", std::int32_t segment = 0);

    const std::string& AdProvider() const override { return provider; }
    const std::string& AdUnitName() const override { return name; }
    const std::string& AdUnitId() const override { return id; }
    std::int32_t Segment() const override { return segment; }
    const std::string& Tag() const override { return tag; }
    AdUnitFlags Flags() const override { return flags; }
    const IAdMetrics& Metrics() const override { return metrics; }
    double Value() const override { return value; }
    std::shared_ptr<AdInfo> LoadedAd() const override { return loadedAd; }
    std::shared_ptr<AdPresentResult> PresentResult() const override { return presentResult; }
    AdLoadStates LoadState() const override { return loadState; }
    void SetEnabled(bool isEnabled) override { enabled = isEnabled; }
    bool CanPresent(const AdPlacement& placement, AdUnavailableReason& reason) const override;
    bool CanPresent(const AdPlacement& placement, double& adValue, AdUnavailableReason& reason) const override;
    std::shared_ptr<AdPresentResult> Present(const AdPlacement& placement, std::shared_ptr<IAdUnitInfo> originalAdUnit,
                                             std::optional<std::string> funnel,
                                             CancellationToken cancellationToken) override;
    void Dismiss() override;

    // A loaded ad of this unit with the revenue; also its Value.
    std::shared_ptr<AdInfo> Load(double revenue, std::string adId = {});

    std::string provider = "TestProvider";
    std::string name;
    std::string id;
    std::int32_t segment;
    std::string tag;
    AdUnitFlags flags;
    AdMetrics metrics;
    double value = 0;
    std::shared_ptr<AdInfo> loadedAd;
    std::shared_ptr<AdPresentResult> presentResult;
    AdLoadStates loadState = AdLoadStates::Idle;
    bool enabled = true;
    bool canPresent = true;

    struct PresentCall {
        AdPlacement Placement;
        std::shared_ptr<IAdUnitInfo> OriginalAdUnit;
        std::optional<std::string> Funnel;
    };
    std::vector<PresentCall> presentCalls;
    std::int32_t dismissCalls = 0;
    // What happened to the units, in order ("dismiss banner-1", "present banner-0 at BannerBottom").
    std::shared_ptr<std::vector<std::string>> journal = std::make_shared<std::vector<std::string>>();
};

// One entry a plugin was told of, with the thread it was told on. The result is held weakly (a result holds
// its context, which holds the plugin).
struct PluginCall {
    std::string Operation;
    std::weak_ptr<AdPresentResult> Result;
    std::shared_ptr<AdInfo> Ad;
    std::string Error;
    std::string ErrorInfo;
    std::exception_ptr Exception;
    std::thread::id Thread;
};

// A plugin that records every notification.
class RecordingPlugin : public AdProviderPlugin {
public:
    ~RecordingPlugin() override;

    void OnInitialized(const std::vector<std::shared_ptr<IAdUnitInfo>>& adUnits) override;
    void OnAdLoaded(const std::shared_ptr<AdLoadRequest>& request, const std::shared_ptr<AdInfo>& ad) override;
    void OnAdLoadFailed(const std::shared_ptr<AdLoadRequest>& request, const std::shared_ptr<AdError>& error) override;
    void OnAdExpired(const std::shared_ptr<AdLoadRequest>& request, const std::shared_ptr<AdInfo>& ad) override;
    void OnAdRefreshed(const Result& result, const Ad& ad) override;
    void OnAdPresentStarted(const Result& result, const Ad& ad) override;
    void OnAdPresentCompleted(const Result& result, const Ad& ad, const std::shared_ptr<AdError>& error,
                              const std::exception_ptr& exception) override;
    void OnAdPresented(const Result& result, const Ad& ad) override;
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

    std::vector<PluginCall> Calls() const;
    // The operations only, in order.
    std::vector<std::string> Operations() const;
    std::int32_t Count(std::string_view operation) const;
    void Clear();

private:
    void Add(std::string operation, const Result& result = nullptr, const Ad& ad = nullptr, std::string error = {},
             std::string errorInfo = {}, std::exception_ptr exception = nullptr);

    mutable std::mutex mutex_;
    std::vector<PluginCall> calls_;
};

// A unit's context over a recording logger (properties kept), a recording plugin as both callbacks, and the
// unit's own metrics as its recorder.
class FakeAdUnitContext final : public IAdUnitContext {
public:
    explicit FakeAdUnitContext(std::shared_ptr<FakeAdUnit> adUnit, const AdRuntime& runtime = AdRuntime::Default(),
                               Logging::LogLevel minLevel = Logging::LogLevel::Trace);
    ~FakeAdUnitContext() override;

    const std::shared_ptr<Logging::ILogger>& Logger() const override { return logger; }
    IAdLoadCallbacks* LoadCallbacks() const override { return loadCallbacks; }
    IAdPresentCallbacks* PresentCallbacks() const override { return presentCallbacks; }
    IAdMetricsRecorder& MetricsRecorder() const override { return *recorder; }
    const AdRewardOptions& RewardOptions() const override { return rewardOptions; }
    const AdWatchdogOptions& WatchdogOptions() const override { return watchdogOptions; }
    const AdRuntime& Runtime() const override { return runtime; }

    std::shared_ptr<FakeAdUnit> adUnit;
    std::shared_ptr<Logging::LoggerFactory> loggers;
    std::shared_ptr<Logging::RecordingLoggerTarget> records;
    std::shared_ptr<Logging::ILogger> logger;
    std::shared_ptr<RecordingPlugin> plugin = std::make_shared<RecordingPlugin>();
    IAdLoadCallbacks* loadCallbacks = plugin.get();
    IAdPresentCallbacks* presentCallbacks = plugin.get();
    IAdMetricsRecorder* recorder;
    AdRewardOptions rewardOptions;
    AdWatchdogOptions watchdogOptions;
    AdRuntime runtime;
};

// A load result whose expiry the test sets; it presents with a plain AdPresentResult.
class FakeLoadResult final : public AdLoadResult {
public:
    using AdLoadResult::AdLoadResult;
    ~FakeLoadResult() override;

    bool IsExpired() const override { return expired; }

    // The request and ad of the context's unit, for a context.
    static std::shared_ptr<FakeLoadResult> For(const std::shared_ptr<FakeAdUnitContext>& context,
                                               std::string adId = "ad-1");

    using AdLoadResult::SetAd;
    using AdLoadResult::SetLoadRequest;

    bool expired = false;

protected:
    std::shared_ptr<AdPresentResult> PresentAd(const AdPlacement& placement,
                                               std::shared_ptr<IAdUnitInfo> originalAdUnit,
                                               std::optional<std::string> funnel,
                                               CancellationToken cancellationToken) override;
};

// The records of one event id.
std::vector<Logging::RecordedLogEntry> EntriesWithId(const Logging::RecordingLoggerTarget& records,
                                                     std::int32_t eventId);
// A property's text ("" for a property the entry lacks; "(null)" for a null one).
std::string PropertyText(const Logging::RecordedLogEntry& entry, std::string_view name);
bool HasProperty(const Logging::RecordedLogEntry& entry, std::string_view name);
std::vector<std::string> PropertyNames(const Logging::RecordedLogEntry& entry);

} // namespace Corvella::Ads::Testing
