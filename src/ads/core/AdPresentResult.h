#pragma once

// One presentation of an ad. The adapter creates it when it starts showing a loaded ad and feeds it the SDK's
// events; the unit passes it the application's pause and resume; the game awaits it for whether the player
// earned the reward:
//
//   auto result = unit->Present(placement, nullptr, std::nullopt, token);
//   const bool rewarded = co_await *result;          // or the failure the presentation ended with
//
// Each event is checked against the unit and the ad, logged, passed to the unit's present callbacks, recorded
// in the event log (the last 32 events) and may complete the presentation: a banner (or any ad that does not
// cover the screen) completes on its dismissal or failure; a full-screen ad when its watchdog has seen every
// required event, or after the watchdog's time-outs. It completes exactly once: with the reward decision,
// failed (the present error's exception, or the watchdog's failure), or cancelled when the token was cancelled
// before the start. Events of another unit or ad, and events outside the running presentation, are reported
// (error log, OnAdPresentError) and never raise.
//
// Main thread: events, pause and resume arrive there, and the watchdog hands its completions there. A result
// lives in a std::shared_ptr (its callbacks receive it).

#include "ads/core/AdPlacement.h"
#include "ads/core/AdPresentEvent.h"
#include "ads/core/AdPresentEventLog.h"
#include "ads/core/AdRuntime.h"
#include "ads/core/IAdWatchdogTarget.h"
#include "framework/core/CancellationToken.h"
#include "framework/core/IDisposable.h"
#include "framework/core/TaskCompletionSource.h"
#include "framework/logging/ILogger.h"

#include <chrono>
#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Corvella::Ads {

class AdError;
class AdInfo;
class AdLoadResult;
class AdWatchdog;
class IAdPresentCallbacks;
class IAdUnitContext;
class IAdUnitInfo;
class IAdView;

class AdPresentResult : public IAdWatchdogTarget, public std::enable_shared_from_this<AdPresentResult> {
public:
    static constexpr std::int32_t EventLogCapacity = 32;

    // Takes the unit, the ad and the context of the load result; ArgumentNullException "loadResult" without
    // one. Without a funnel the presentation gets a new 32-hexadecimal-digit one.
    AdPresentResult(const AdLoadResult* loadResult, std::shared_ptr<IAdUnitInfo> originalAdUnit, AdPlacement placement,
                    std::optional<std::string> funnel);
    ~AdPresentResult() override;
    AdPresentResult(const AdPresentResult&) = delete;
    AdPresentResult& operator=(const AdPresentResult&) = delete;

    class CompletedResult;

    // A result that has already failed with the exception: no log, no callback.
    static std::shared_ptr<AdPresentResult> CreateFailed(std::shared_ptr<IAdUnitInfo> adUnit,
                                                         std::shared_ptr<AdInfo> ad, AdPlacement placement,
                                                         std::exception_ptr exception,
                                                         std::optional<std::string> funnel = std::nullopt);
    // CreateFailed with an AdExpiredException for the unit.
    static std::shared_ptr<AdPresentResult> CreateExpired(std::shared_ptr<IAdUnitInfo> adUnit,
                                                          std::shared_ptr<AdInfo> ad, AdPlacement placement,
                                                          std::optional<std::string> funnel = std::nullopt);

    const std::shared_ptr<IAdUnitInfo>& AdUnit() const noexcept { return adUnit_; }
    // The unit the game asked for when this unit's ad is shown in its place; none otherwise.
    const std::shared_ptr<IAdUnitInfo>& OriginalAdUnit() const noexcept { return originalAdUnit_; }
    // An original unit of another format is given.
    bool IsOverride() const;
    // None for a result that was complete from the start.
    const std::shared_ptr<IAdUnitContext>& Context() const noexcept { return context_; }
    Logging::ILogger& Logger() const noexcept { return *logger_; }
    const AdRuntime& Runtime() const noexcept;

    const AdPlacement& Placement() const noexcept { return placement_; }
    const std::string& PlacementId() const noexcept { return placement_.Id(); }
    const std::string& Funnel() const noexcept { return funnel_; }
    const Corvella::CancellationToken& CancellationToken() const noexcept { return cancellationToken_; }
    void SetCancellationToken(Corvella::CancellationToken token) { cancellationToken_ = std::move(token); }
    // NullAdView while none is set.
    std::shared_ptr<IAdView> View() const;
    void SetView(std::shared_ptr<IAdView> view) { view_ = std::move(view); }
    // Disposed when the presentation completes (the adapter's loaded ad).
    void SetScope(std::shared_ptr<IDisposable> scope) { scope_ = std::move(scope); }

    // "{unit name} {tag} at {placement}", then " ({position})" for a view ad at a position of its own.
    const std::string& Description() const noexcept { return description_; }
    std::string ToString() const { return description_; }

    // The ad shown; a refresh replaces it.
    const std::shared_ptr<AdInfo>& Ad() const noexcept { return ad_; }
    // The error of the last failure event.
    const std::shared_ptr<AdError>& PresentError() const noexcept { return presentError_; }
    bool ShouldReward() const noexcept { return shouldReward_; }
    bool IsPaid() const noexcept { return paid_; }
    bool IsStarted() const noexcept { return startTick_.has_value(); }
    const AdPresentEventLog& EventLog() const noexcept { return eventLog_; }
    // Present from the start of a full-screen presentation.
    const std::shared_ptr<AdWatchdog>& Watchdog() const noexcept { return watchdog_; }

    bool IsCompleted() const override;
    bool IsFaulted() const;
    // 0 before the start, then up to the completion (or now).
    std::int32_t DurationMs() const;
    std::chrono::milliseconds Duration() const { return std::chrono::milliseconds{DurationMs()}; }
    // 0 before the start, then since the start or the last refresh, up to the completion (or now).
    std::int32_t TimeSinceRefreshMs() const;
    std::chrono::milliseconds TimeSinceRefresh() const { return std::chrono::milliseconds{TimeSinceRefreshMs()}; }
    // None until completed.
    std::optional<std::chrono::milliseconds> TimeSinceCompleted() const;

    // The reward decision, or the failure or cancellation the presentation ended with.
    Task<bool> Completion() const { return completion_.Task(); }
    auto operator co_await() const { return completion_.Task().operator co_await(); }

    // The SDK's events, with the ad it reported.
    void OnAdPresentStarted(const std::shared_ptr<AdInfo>& ad);
    void OnAdPresented(const std::shared_ptr<AdInfo>& ad);
    void OnAdPresentFailed(const std::shared_ptr<AdInfo>& ad, const std::shared_ptr<AdError>& error);
    void OnAdRefreshed(const std::shared_ptr<AdInfo>& ad);
    void OnAdPaid(const std::shared_ptr<AdInfo>& ad);
    void OnAdImpressionRecorded(const std::shared_ptr<AdInfo>& ad);
    void OnAdClicked(const std::shared_ptr<AdInfo>& ad);
    void OnAdExpanded(const std::shared_ptr<AdInfo>& ad);
    void OnAdCollapsed(const std::shared_ptr<AdInfo>& ad);
    void OnAdRewarded(const std::shared_ptr<AdInfo>& ad);
    void OnAdDismissed(const std::shared_ptr<AdInfo>& ad);

    // From the unit.
    void OnApplicationPause();
    void OnApplicationResume();

    // Completes with the present error's exception, or with the reward decision.
    void Dismiss();
    // Completes failed with the exception.
    void Dismiss(const std::exception_ptr& exception);

    // The watchdog's side.
    void Timeout(std::string_view reason, std::int32_t timerMs) override;
    void SetCompleted(const std::exception_ptr& exception) override;

protected:
    // A result without context (complete from the start).
    AdPresentResult(std::shared_ptr<IAdUnitInfo> adUnit, std::shared_ptr<AdInfo> ad, AdPlacement placement,
                    std::optional<std::string> funnel);

    // After the completion: logs it, tells the callbacks, disposes the view and the scope. Adapters extend it
    // and call this base.
    virtual void OnTaskCompleted(const std::shared_ptr<AdError>& presentError, const std::exception_ptr& exception);

private:
    void Initialize();
    std::int32_t Now() const { return Runtime().TickCount(); }
    void Append(AdPresentEventName name);
    // Steps 1 and 2 of an event: false (after reporting) for an ad of another unit.
    bool Accepts(const std::shared_ptr<AdInfo>& ad, AdPresentEventName operation);
    // Steps 7 and 8: the event log, and the unmatched-call checks.
    void Record(const std::shared_ptr<AdInfo>& ad, AdPresentEventName operation);
    void ReportError(const std::shared_ptr<AdInfo>& ad, const std::string& error);
    void AfterCompletion(const std::shared_ptr<AdError>& presentError, const std::exception_ptr& exception);
    bool RewardDecision() const;
    IAdPresentCallbacks* Callbacks() const noexcept { return callbacks_; }

    std::shared_ptr<IAdUnitInfo> adUnit_;
    std::shared_ptr<IAdUnitInfo> originalAdUnit_;
    std::shared_ptr<IAdUnitContext> context_;
    std::shared_ptr<Logging::ILogger> logger_;
    IAdPresentCallbacks* callbacks_ = nullptr;
    AdPlacement placement_;
    std::string funnel_;
    Corvella::CancellationToken cancellationToken_;
    std::shared_ptr<IAdView> view_;
    std::shared_ptr<IDisposable> scope_;
    std::string description_;
    std::shared_ptr<AdInfo> ad_;
    std::shared_ptr<AdError> presentError_;
    bool shouldReward_ = false;
    bool paid_ = false;
    std::optional<std::int32_t> startTick_;
    UtcTime startTime_{};
    std::int32_t refreshTick_ = 0;
    std::optional<std::int32_t> completionTick_;
    AdPresentEventLog eventLog_{EventLogCapacity};
    std::shared_ptr<AdWatchdog> watchdog_;
    TaskCompletionSource<bool> completion_;
};

// A result that is complete from the start (no context, no original unit).
class AdPresentResult::CompletedResult final : public AdPresentResult {
public:
    CompletedResult(std::shared_ptr<IAdUnitInfo> adUnit, std::shared_ptr<AdInfo> ad, AdPlacement placement,
                    std::optional<std::string> funnel)
        : AdPresentResult(std::move(adUnit), std::move(ad), std::move(placement), std::move(funnel)) {}
    ~CompletedResult() override;
};

} // namespace Corvella::Ads
