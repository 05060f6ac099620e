/*
 * Turns the event stream of one ad presentation into a single task outcome. An SDK event passes
 * Accepts, then the logger, the callbacks and Record, and finally reaches the watchdog or, where
 * there is none, may complete the task directly. The Dismiss overloads compete for the completion
 * source, and the first to set it runs AfterCompletion, which fixes the end time, stops the
 * watchdog and releases the view and the scope. The start event has to come first, since it sets
 * the ticks that durations, event times and the unmatched-call check depend on.
 */
#include "ads/core/AdPresentResult.h"

#include "ads/core/AdError.h"
#include "ads/core/AdException.h"
#include "ads/core/AdExtensions.h"
#include "ads/core/AdInfo.h"
#include "ads/core/AdLoadResult.h"
#include "ads/core/AdLoggerExtensions.h"
#include "ads/core/AdWatchdog.h"
#include "ads/core/IAdPresentCallbacks.h"
#include "ads/core/IAdUnitContext.h"
#include "ads/core/IAdUnitInfo.h"
#include "ads/core/IAdView.h"
#include "ads/core/NullAdView.h"
#include "framework/common/HashUtility.h"
#include "framework/core/Exceptions.h"
#include "framework/logging/NullLogger.h"

namespace Corvella::Ads {
namespace {

const AdLoadResult& RequireLoadResult(const AdLoadResult* loadResult) {
    if (loadResult == nullptr) {
        throw ArgumentNullException("loadResult");
    }
    return *loadResult;
}

void RequireAd(const std::shared_ptr<AdInfo>& ad) {
    if (!ad) {
        throw ArgumentNullException("adInfo");
    }
}

} // namespace

// adUnit_ is the first member declared, so its initializer runs first and RequireLoadResult
// refuses a null load result before the later initializers dereference it.
AdPresentResult::AdPresentResult(const AdLoadResult* loadResult, std::shared_ptr<IAdUnitInfo> originalAdUnit,
                                 AdPlacement placement, std::optional<std::string> funnel)
    : adUnit_(RequireLoadResult(loadResult).AdUnit()), originalAdUnit_(std::move(originalAdUnit)),
      context_(loadResult->Context()), placement_(std::move(placement)),
      funnel_(funnel ? std::move(*funnel) : HashUtility::GenerateHash32()), ad_(loadResult->Ad()) {
    Initialize();
}

AdPresentResult::AdPresentResult(std::shared_ptr<IAdUnitInfo> adUnit, std::shared_ptr<AdInfo> ad, AdPlacement placement,
                                 std::optional<std::string> funnel)
    : adUnit_(std::move(adUnit)), placement_(std::move(placement)),
      funnel_(funnel ? std::move(*funnel) : HashUtility::GenerateHash32()), ad_(std::move(ad)) {
    if (!adUnit_) {
        throw ArgumentNullException("adUnit");
    }
    Initialize();
}

AdPresentResult::~AdPresentResult() = default;
AdPresentResult::CompletedResult::~CompletedResult() = default;

// Shared by both constructors, after adUnit_ is set. Without a context callbacks_ stays null,
// hence the check before each callback; logger_ falls back to the null logger, so it is used
// without a check.
void AdPresentResult::Initialize() {
    if (context_) {
        logger_ = context_->Logger();
        callbacks_ = context_->PresentCallbacks();
    }
    if (!logger_) {
        logger_ = Logging::NullLogger::Instance();
    }
    description_ = adUnit_->AdUnitName() + " " + adUnit_->Tag() + " at " + placement_.Id();
    if (!AdExtensions::IsFullScreen(*adUnit_) && placement_.Position() != AdViewPosition::Default) {
        description_ += " (" + Ads::ToString(placement_.Position()) + ")";
    }
}

std::shared_ptr<AdPresentResult> AdPresentResult::CreateFailed(std::shared_ptr<IAdUnitInfo> adUnit,
                                                               std::shared_ptr<AdInfo> ad, AdPlacement placement,
                                                               std::exception_ptr exception,
                                                               std::optional<std::string> funnel) {
    if (!exception) {
        throw ArgumentNullException("exception");
    }
    auto result =
        std::make_shared<CompletedResult>(std::move(adUnit), std::move(ad), std::move(placement), std::move(funnel));
    // Completes the task directly instead of through Dismiss, so AfterCompletion does not run: no
    // event is recorded and no completion tick is set.
    static_cast<AdPresentResult&>(*result).completion_.TrySetException(std::move(exception));
    return result;
}

std::shared_ptr<AdPresentResult> AdPresentResult::CreateExpired(std::shared_ptr<IAdUnitInfo> adUnit,
                                                                std::shared_ptr<AdInfo> ad, AdPlacement placement,
                                                                std::optional<std::string> funnel) {
    // Checked here as well as in the constructor, because the exception below dereferences the
    // unit before any result exists.
    if (!adUnit) {
        throw ArgumentNullException("adUnit");
    }
    auto exception = std::make_exception_ptr(AdExpiredException(*adUnit));
    return CreateFailed(std::move(adUnit), std::move(ad), std::move(placement), std::move(exception),
                        std::move(funnel));
}

// Compares unit names, not ids: another unit with the same AdUnitName is no override, and neither
// is a missing original unit.
bool AdPresentResult::IsOverride() const {
    return originalAdUnit_ && originalAdUnit_->AdUnitName() != adUnit_->AdUnitName();
}

const AdRuntime& AdPresentResult::Runtime() const noexcept {
    return context_ ? context_->Runtime() : AdRuntime::Default();
}

std::shared_ptr<IAdView> AdPresentResult::View() const {
    if (view_) {
        return view_;
    }
    return NullAdView::Instance();
}

bool AdPresentResult::IsCompleted() const {
    return completion_.Task().IsCompleted();
}

bool AdPresentResult::IsFaulted() const {
    return completion_.Task().IsFaulted();
}

std::int32_t AdPresentResult::DurationMs() const {
    if (!startTick_) {
        return 0;
    }
    // The completion tick freezes the duration; until then each call measures up to the present
    // moment.
    return AdRuntime::Elapsed(completionTick_ ? *completionTick_ : Now(), *startTick_);
}

// The start sets refreshTick_ to the start tick, so this equals DurationMs until the first
// refresh. refreshTick_ has no empty state of its own, which is why startTick_ is tested.
std::int32_t AdPresentResult::TimeSinceRefreshMs() const {
    if (!startTick_) {
        return 0;
    }
    return AdRuntime::Elapsed(completionTick_ ? *completionTick_ : Now(), refreshTick_);
}

std::optional<std::chrono::milliseconds> AdPresentResult::TimeSinceCompleted() const {
    if (!completionTick_) {
        return std::nullopt;
    }
    return std::chrono::milliseconds{AdRuntime::Elapsed(Now(), *completionTick_)};
}

// Derives the timestamp from the start time plus elapsed ticks instead of reading the clock again,
// so a clock change during the ad cannot make the two disagree. An event before the start gets 0
// ms and the default startTime_.
void AdPresentResult::Append(AdPresentEventName name) {
    const std::int32_t elapsed = startTick_ ? AdRuntime::Elapsed(Now(), *startTick_) : 0;
    const std::chrono::milliseconds elapsedTime{elapsed};
    eventLog_.Enqueue(
        AdPresentEvent(name, startTime_ + std::chrono::duration_cast<UtcTime::duration>(elapsedTime), elapsedTime));
}

// Needs a non-null ad, which Accepts has ensured for its callers. The log text is taken once, so
// the logger and the callback receive the same events.
void AdPresentResult::ReportError(const std::shared_ptr<AdInfo>& ad, const std::string& error) {
    const std::string errorInfo = AdExtensions::ToCsv(eventLog_);
    AdLoggerExtensions::LogPresentError(*logger_, *this, *ad, error, errorInfo);
    if (callbacks_ != nullptr) {
        callbacks_->OnAdPresentError(shared_from_this(), ad, error, errorInfo);
    }
}

// A null ad throws, while an ad of another unit is only reported. The caller then returns at once,
// so such an event reaches neither the event log nor the watchdog.
bool AdPresentResult::Accepts(const std::shared_ptr<AdInfo>& ad, AdPresentEventName operation) {
    RequireAd(ad);
    if (ad->AdUnitId() == adUnit_->AdUnitId()) {
        return true;
    }
    ReportError(ad, "Invalid ad (" + ad->AdUnitId() + ") passed to " + std::string(operation.Text()) + " call.");
    return false;
}

// Appends first, so that the event log sent with an error already contains the offending event.
// The two checks are independent: an event after completion with a different ad is reported twice.
// Neither stops the event, and the caller still informs the watchdog.
void AdPresentResult::Record(const std::shared_ptr<AdInfo>& ad, AdPresentEventName operation) {
    Append(operation);
    if (!startTick_ || IsCompleted()) {
        ReportError(ad, "Unmatched " + std::string(operation.Text()) + " call.");
    }
    if (!ad_ || ad->AdId() != ad_->AdId()) {
        ReportError(ad, "Unmatched ad in " + std::string(operation.Text()) + ".");
    }
}

void AdPresentResult::OnAdPresentStarted(const std::shared_ptr<AdInfo>& ad) {
    if (!Accepts(ad, "OnAdPresentStarted")) {
        return;
    }
    // Holds a reference for the whole call, since a callback or a disposal may release the last
    // one held elsewhere. The other event methods do the same.
    const auto self = shared_from_this();
    // A presentation cancelled before its start skips AfterCompletion, so the view and the scope
    // are disposed here. startTick_ stays empty, and later events are therefore reported as
    // unmatched.
    if (cancellationToken_.IsCancellationRequested()) {
        completion_.TrySetCanceled(cancellationToken_);
        if (view_) {
            view_->Dispose();
        }
        if (scope_) {
            scope_->Dispose();
        }
        return;
    }
    const AdRuntime& runtime = Runtime();
    // Set before the log and the callback, so both already see a started presentation, and before
    // Append, which measures from these values.
    startTick_ = runtime.TickCount();
    refreshTick_ = *startTick_;
    startTime_ = runtime.UtcNow();
    AdLoggerExtensions::LogPresentStarted(*logger_, *this, *ad);
    if (callbacks_ != nullptr) {
        callbacks_->OnAdPresentStarted(self, ad);
    }
    Append("OnAdPresentStarted");
    if (AdExtensions::IsFullScreen(*adUnit_)) {
        const AdWatchdogOptions options = context_ ? context_->WatchdogOptions() : AdWatchdogOptions{};
        // The watchdog gets only a weak reference to its target: this result owns the watchdog,
        // and a shared reference back would keep both alive forever.
        watchdog_ = std::make_shared<AdWatchdog>(std::weak_ptr<IAdWatchdogTarget>(self),
                                                 AdExtensions::IsRewarded(*adUnit_), options, runtime, logger_);
        watchdog_->Start(cancellationToken_);
    }
}

void AdPresentResult::OnAdPresented(const std::shared_ptr<AdInfo>& ad) {
    if (!Accepts(ad, "OnAdPresented")) {
        return;
    }
    const auto self = shared_from_this();
    AdLoggerExtensions::LogPresented(*logger_, *this, *ad);
    if (callbacks_ != nullptr) {
        callbacks_->OnAdPresented(self, ad);
    }
    // Recorded after the callback, so a callback that reads the event log does not find the
    // current event there yet.
    Record(ad, "OnAdPresented");
    if (watchdog_) {
        watchdog_->OnPresented();
    }
}

void AdPresentResult::OnAdPresentFailed(const std::shared_ptr<AdInfo>& ad, const std::shared_ptr<AdError>& error) {
    // Checked ahead of the error, so that a call with both arguments null names the ad.
    RequireAd(ad);
    if (!error) {
        throw ArgumentNullException("adError");
    }
    if (!Accepts(ad, "OnAdPresentFailed")) {
        return;
    }
    const auto self = shared_from_this();
    // Stored before the watchdog or Dismiss is reached, because Dismiss chooses between failure
    // and reward by this field.
    presentError_ = error;
    AdLoggerExtensions::LogPresentFailed(*logger_, *this, *ad, *error);
    if (callbacks_ != nullptr) {
        callbacks_->OnAdPresentFailed(self, ad, error);
    }
    Record(ad, "OnAdPresentFailed");
    // With a watchdog the failure is only passed on, and the watchdog completes the presentation
    // through SetCompleted. Without one, nothing else would end it, so it completes now.
    if (watchdog_) {
        watchdog_->OnError();
    } else {
        Dismiss();
    }
}

void AdPresentResult::OnAdRefreshed(const std::shared_ptr<AdInfo>& ad) {
    if (!Accepts(ad, "OnAdRefreshed")) {
        return;
    }
    const auto self = shared_from_this();
    // Replaced before Record, which would otherwise report the new ad's id as unmatched.
    ad_ = ad;
    AdLoggerExtensions::LogRefreshed(*logger_, *this, *ad);
    if (callbacks_ != nullptr) {
        callbacks_->OnAdRefreshed(self, ad);
    }
    // Set after the callback, which can thus still read from TimeSinceRefreshMs how long the
    // previous ad was shown.
    refreshTick_ = Now();
    Record(ad, "OnAdRefreshed");
}

void AdPresentResult::OnAdPaid(const std::shared_ptr<AdInfo>& ad) {
    if (!Accepts(ad, "OnAdPaid")) {
        return;
    }
    const auto self = shared_from_this();
    // For a unit that is not rewarded, payment alone earns the reward. For a rewarded unit only
    // paid_ is set, and RewardDecision weighs it at the end.
    if (!AdExtensions::IsRewarded(*adUnit_)) {
        shouldReward_ = true;
    }
    paid_ = true;
    AdLoggerExtensions::LogPaid(*logger_, *this, *ad);
    if (callbacks_ != nullptr) {
        callbacks_->OnAdPaid(self, ad);
    }
    Record(ad, "OnAdPaid");
    if (watchdog_) {
        watchdog_->OnPaid();
    }
}

void AdPresentResult::OnAdImpressionRecorded(const std::shared_ptr<AdInfo>& ad) {
    if (!Accepts(ad, "OnAdImpressionRecorded")) {
        return;
    }
    const auto self = shared_from_this();
    AdLoggerExtensions::LogImpressionRecorded(*logger_, *this, *ad);
    if (callbacks_ != nullptr) {
        callbacks_->OnAdImpressionRecorded(self, ad);
    }
    Record(ad, "OnAdImpressionRecorded");
}

void AdPresentResult::OnAdClicked(const std::shared_ptr<AdInfo>& ad) {
    if (!Accepts(ad, "OnAdClicked")) {
        return;
    }
    const auto self = shared_from_this();
    AdLoggerExtensions::LogClicked(*logger_, *this, *ad);
    if (callbacks_ != nullptr) {
        callbacks_->OnAdClicked(self, ad);
    }
    Record(ad, "OnAdClicked");
}

void AdPresentResult::OnAdExpanded(const std::shared_ptr<AdInfo>& ad) {
    if (!Accepts(ad, "OnAdExpanded")) {
        return;
    }
    const auto self = shared_from_this();
    AdLoggerExtensions::LogExpanded(*logger_, *this, *ad);
    if (callbacks_ != nullptr) {
        callbacks_->OnAdExpanded(self, ad);
    }
    Record(ad, "OnAdExpanded");
}

void AdPresentResult::OnAdCollapsed(const std::shared_ptr<AdInfo>& ad) {
    if (!Accepts(ad, "OnAdCollapsed")) {
        return;
    }
    const auto self = shared_from_this();
    AdLoggerExtensions::LogCollapsed(*logger_, *this, *ad);
    if (callbacks_ != nullptr) {
        callbacks_->OnAdCollapsed(self, ad);
    }
    Record(ad, "OnAdCollapsed");
}

void AdPresentResult::OnAdRewarded(const std::shared_ptr<AdInfo>& ad) {
    if (!Accepts(ad, "OnAdRewarded")) {
        return;
    }
    const auto self = shared_from_this();
    // The SDK's reward event settles the decision: RewardDecision returns true without looking at
    // strict mode, duration or payment.
    shouldReward_ = true;
    AdLoggerExtensions::LogRewarded(*logger_, *this, *ad);
    if (callbacks_ != nullptr) {
        callbacks_->OnAdRewarded(self, ad);
    }
    Record(ad, "OnAdRewarded");
    if (watchdog_) {
        watchdog_->OnRewarded();
    }
}

void AdPresentResult::OnAdDismissed(const std::shared_ptr<AdInfo>& ad) {
    if (!Accepts(ad, "OnAdDismissed")) {
        return;
    }
    const auto self = shared_from_this();
    AdLoggerExtensions::LogDismissed(*logger_, *this, *ad);
    if (callbacks_ != nullptr) {
        callbacks_->OnAdDismissed(self, ad);
    }
    Record(ad, "OnAdDismissed");
    // For a full-screen ad dismissal need not be the end, as other required events may still
    // arrive; the watchdog decides when to complete.
    if (watchdog_) {
        watchdog_->OnDismissed();
    } else {
        Dismiss();
    }
}

// Uses Append rather than Record: a pause concerns no particular ad and may come before the start
// or after the completion without being an error.
void AdPresentResult::OnApplicationPause() {
    const auto self = shared_from_this();
    Append("OnApplicationPause");
    if (watchdog_) {
        watchdog_->OnApplicationPause();
    }
}

void AdPresentResult::OnApplicationResume() {
    const auto self = shared_from_this();
    Append("OnApplicationResume");
    if (watchdog_) {
        watchdog_->OnApplicationResume();
    }
}

// Decides from strongest to weakest evidence: a reward already earned, then payment for units that
// are not rewarded, then the fallback for a rewarded unit whose reward event never came.
bool AdPresentResult::RewardDecision() const {
    if (shouldReward_) {
        return true;
    }
    if (!AdExtensions::IsRewarded(*adUnit_)) {
        return paid_;
    }
    const AdRewardOptions defaults;
    const AdRewardOptions& options = context_ ? context_->RewardOptions() : defaults;
    if (options.StrictMode()) {
        return false;
    }
    // With a minimum of 10000 ms, a paid ad that ran 12000 ms is rewarded; one that ran 9000 ms,
    // or was not paid, is not. The completion tick is not set yet on the first dismissal, so the
    // duration runs up to now.
    return DurationMs() >= options.MinimumAdDurationMs() && paid_;
}

void AdPresentResult::Dismiss() {
    const auto self = shared_from_this();
    // A present error outweighs any reward: the task fails even if the reward event came earlier.
    if (presentError_) {
        if (!completion_.TrySetException(presentError_->Exception())) {
            return;
        }
    } else {
        const bool decision = RewardDecision();
        // False means that the task has already ended. Returning here keeps AfterCompletion to one
        // run and leaves shouldReward_ as the first completion set it.
        if (!completion_.TrySetResult(decision)) {
            return;
        }
        shouldReward_ = decision;
    }
    AfterCompletion(presentError_, nullptr);
}

void AdPresentResult::Dismiss(const std::exception_ptr& exception) {
    if (!exception) {
        throw ArgumentNullException("exception");
    }
    const auto self = shared_from_this();
    if (!completion_.TrySetException(exception)) {
        return;
    }
    // The task carries the given exception, but an earlier present error is passed along too, and
    // OnTaskCompleted logs that one in preference.
    AfterCompletion(presentError_, exception);
}

void AdPresentResult::AfterCompletion(const std::shared_ptr<AdError>& presentError,
                                      const std::exception_ptr& exception) {
    // Comes first, so that the event below and the log and callbacks in OnTaskCompleted all work
    // with the final duration.
    completionTick_ = Now();
    Append("OnTaskCompleted");
    if (watchdog_) {
        watchdog_->Stop();
    }
    OnTaskCompleted(presentError, exception);
}

void AdPresentResult::OnTaskCompleted(const std::shared_ptr<AdError>& presentError,
                                      const std::exception_ptr& exception) {
    if (presentError || !exception) {
        AdLoggerExtensions::LogPresentCompleted(*logger_, *this, presentError.get(), nullptr);
    } else {
        AdLoggerExtensions::LogPresentCompleted(*logger_, *this, nullptr, exception);
    }
    if (callbacks_ != nullptr) {
        // Passes the ad shown last, which a refresh may have replaced, and both failure causes,
        // although the log names only one.
        callbacks_->OnAdPresentCompleted(shared_from_this(), ad_, presentError, exception);
    }
    // Disposed last, so the logger and the callbacks can still use the view and the loaded ad
    // behind the scope.
    if (view_) {
        view_->Dispose();
    }
    if (scope_) {
        scope_->Dispose();
    }
}

// A null exception means that the watchdog ended normally. The task can still fail then, since
// Dismiss looks for a present error first.
void AdPresentResult::SetCompleted(const std::exception_ptr& exception) {
    if (exception) {
        Dismiss(exception);
    } else {
        Dismiss();
    }
}

// Only reports the time-out and leaves the task open; completion is a separate call to
// SetCompleted. "Timeout" is appended before the log text is taken, so the report includes it. A
// 5000 ms timer gives an error ending in "(5000ms).".
void AdPresentResult::Timeout(std::string_view reason, std::int32_t timerMs) {
    const auto self = shared_from_this();
    Append("Timeout");
    const std::string error = "Watchdog timeout: " + std::string(reason) + " (" + std::to_string(timerMs) + "ms).";
    const std::string errorInfo = AdExtensions::ToCsv(eventLog_);
    AdLoggerExtensions::LogWatchdogTimeout(*logger_, *this, reason, errorInfo);
    if (callbacks_ != nullptr) {
        callbacks_->OnAdPresentError(self, ad_, error, errorInfo);
    }
}

} // namespace Corvella::Ads
