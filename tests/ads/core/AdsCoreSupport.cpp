/*
 * Lets the ads tests run on hand-moved time with fake units and read back what happened. Waits
 * made through the manual runtime end when a test advances the time or cancels them, while
 * background work and main-thread callbacks start at once on the calling thread. A fake context
 * joins a fake unit, a runtime, a recording plugin and a logger that keeps its entries in memory;
 * a load result made for that context is then presented to get an AdPresentResult. Tests finally
 * compare the unit's journal, the plugin's calls and the log entries picked by event id.
 */
#include "ads/core/AdsCoreSupport.h"

#include "ads/core/AdError.h"
#include "ads/core/AdUnitDefinition.h"
#include "framework/core/CancellationToken.h"
#include "framework/core/TaskCompletionSource.h"
#include "framework/logging/LoggerFactoryBuilder.h"

#include <algorithm>
#include <mutex>

namespace Corvella::Ads::Testing {

// Shared by the callbacks of the runtime, which own it jointly with ManualAdRuntime. The mutex
// guards the background tasks and the call count; the timer queue is set once, before any callback
// exists.
struct ManualAdRuntime::State {
    std::shared_ptr<ManualTimerQueue> timers;
    mutable std::mutex mutex;
    std::vector<Task<>> background;
    std::int32_t mainThreadCalls = 0;
};

namespace {

// Ends when the timer fires or the token is cancelled, whichever comes first. The parameters are
// taken by value because the coroutine outlives the call that started it, and a reference could
// dangle after the first suspension.
Task<> ManualWait(std::shared_ptr<ManualTimerQueue> timers, std::chrono::milliseconds delay,
                  CancellationToken cancellationToken) {
    TaskCompletionSource<> done;
    const TimerHandle timer = timers->Schedule(delay, [done] { done.TrySetResult(); });
    // Kept in a local so that it lives in the coroutine until the wait is over. The Try forms let
    // the later of timer and cancellation lose without effect.
    const CancellationTokenRegistration registration = cancellationToken.Register([done, timer] {
        timer.Cancel();
        done.TrySetCanceled();
    });
    Task<> wait = done.Task();
    co_await wait;
}

} // namespace

ManualAdRuntime::ManualAdRuntime() : clock_(std::make_shared<ManualClock>()), state_(std::make_shared<State>()) {
    state_->timers = std::make_shared<ManualTimerQueue>(clock_);
    // The callbacks capture this pointer and not the object itself, so a copy of the runtime held
    // by a context keeps working after the ManualAdRuntime is gone.
    std::shared_ptr<State> state = state_;
    runtime_.Clock = clock_;
    runtime_.Wait = [state](std::chrono::milliseconds delay, CancellationToken token) {
        return ManualWait(state->timers, delay, std::move(token));
    };
    runtime_.RunInBackground = [state](std::function<Task<>()> work) {
        // The work runs here up to its first suspension, before the lock is taken. It may ask for
        // the main thread meanwhile, which locks the same non-recursive mutex and would deadlock
        // if it were already held.
        Task<> task = work();
        std::lock_guard lock(state->mutex);
        state->background.push_back(std::move(task));
    };
    runtime_.InvokeOnMainThread = [state](std::function<void()> callback) {
        {
            // The lock covers only the count and is released before the callback, which may itself
            // call back into the runtime. A callback that throws has been counted by then.
            std::lock_guard lock(state->mutex);
            ++state->mainThreadCalls;
        }
        callback();
    };
}

// Moves the clock and the timers together, since the queue was built on the same clock that the
// runtime hands out.
void ManualAdRuntime::Advance(std::chrono::milliseconds by) {
    state_->timers->Advance(by);
}

std::size_t ManualAdRuntime::PendingWaits() const {
    return state_->timers->PendingCount();
}

// Returns a copy made under the lock, so a test can go through it while more work is being added.
std::vector<Task<>> ManualAdRuntime::BackgroundTasks() const {
    std::lock_guard lock(state_->mutex);
    return state_->background;
}

std::int32_t ManualAdRuntime::MainThreadCalls() const {
    std::lock_guard lock(state_->mutex);
    return state_->mainThreadCalls;
}

// A segment without a tag gives an empty one: 27 lies past Z, so the tag is "".
FakeAdUnit::FakeAdUnit(std::string unitName, std::string unitId, std::int32_t unitSegment, AdUnitFlags unitFlags)
    : name(std::move(unitName)), id(std::move(unitId)), segment(unitSegment),
      tag(AdUnitDefinition::GetSegmentTag(unitSegment).value_or("")), flags(unitFlags) {}

FakeAdUnit::~FakeAdUnit() = default;

// The Refreshable flag is what lets these units take part in a banner rotation; the two fullscreen
// kinds below do not have it.
std::shared_ptr<FakeAdUnit> FakeAdUnit::Banner(std::string id, std::int32_t segment) {
    return std::make_shared<FakeAdUnit>(AdUnitNames::Banner, std::move(id), segment, AdUnitFlags::Refreshable);
}

std::shared_ptr<FakeAdUnit> FakeAdUnit::Interstitial(std::string id, std::int32_t segment) {
    return std::make_shared<FakeAdUnit>(AdUnitNames::Interstitial, std::move(id), segment, AdUnitFlags::Fullscreen);
}

std::shared_ptr<FakeAdUnit> FakeAdUnit::RewardedVideo(std::string id, std::int32_t segment) {
    return std::make_shared<FakeAdUnit>(AdUnitNames::RewardedVideo, std::move(id), segment,
                                        AdUnitFlags::Fullscreen | AdUnitFlags::Rewarded);
}

// The reason is written on success too, as Unknown, so a caller never reads a stale one.
bool FakeAdUnit::CanPresent(const AdPlacement&, AdUnavailableReason& reason) const {
    reason = canPresent ? AdUnavailableReason::Unknown : AdUnavailableReason::NotLoaded;
    return canPresent;
}

// The value is reported even on refusal: after Load(0.5) with canPresent off, this gives 0.5,
// NotLoaded and false.
bool FakeAdUnit::CanPresent(const AdPlacement& placement, double& adValue, AdUnavailableReason& reason) const {
    adValue = value;
    return CanPresent(placement, reason);
}

// Only notes the request and returns null, so callers get no result to work with. Neither
// presentResult nor the loaded ad changes; a test that needs a visible ad sets presentResult
// itself.
std::shared_ptr<AdPresentResult> FakeAdUnit::Present(const AdPlacement& placement,
                                                     std::shared_ptr<IAdUnitInfo> originalAdUnit,
                                                     std::optional<std::string> funnel, CancellationToken) {
    journal->push_back("present " + id + " at " + placement.ToString());
    presentCalls.push_back({placement, std::move(originalAdUnit), std::move(funnel)});
    return nullptr;
}

// Counts and notes the call but keeps presentResult, so the unit still looks visible afterwards.
void FakeAdUnit::Dismiss() {
    journal->push_back("dismiss " + id);
    ++dismissCalls;
}

// Sets the ad and the value reported by CanPresent together, but leaves canPresent as it is.
// Without an ad id the unit's own is extended: banner-1 gives "banner-1-ad".
std::shared_ptr<AdInfo> FakeAdUnit::Load(double revenue, std::string adId) {
    loadedAd = std::make_shared<AdInfo>(this, adId.empty() ? id + "-ad" : std::move(adId));
    loadedAd->SetRevenue(revenue);
    value = revenue;
    return loadedAd;
}

RecordingPlugin::~RecordingPlugin() = default;

// Runs on the notifying thread, whose id is stored so that tests can check where a notification
// arrived. The entry is built before locking, so the mutex is held only while it is appended.
void RecordingPlugin::Add(std::string operation, const Result& result, const Ad& ad, std::string error,
                          std::string errorInfo, std::exception_ptr exception) {
    PluginCall call;
    call.Operation = std::move(operation);
    call.Result = result;
    call.Ad = ad;
    call.Error = std::move(error);
    call.ErrorInfo = std::move(errorInfo);
    call.Exception = std::move(exception);
    call.Thread = std::this_thread::get_id();
    std::lock_guard lock(mutex_);
    calls_.push_back(std::move(call));
}

// Hands out a copy, so later notifications do not disturb a test that is reading it.
std::vector<PluginCall> RecordingPlugin::Calls() const {
    std::lock_guard lock(mutex_);
    return calls_;
}

std::vector<std::string> RecordingPlugin::Operations() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> operations;
    for (const PluginCall& call : calls_) {
        operations.push_back(call.Operation);
    }
    return operations;
}

// Matches the whole name: "OnAdPresent" would not count OnAdPresented. An operation that was never
// heard gives 0.
std::int32_t RecordingPlugin::Count(std::string_view operation) const {
    std::lock_guard lock(mutex_);
    return static_cast<std::int32_t>(std::count_if(
        calls_.begin(), calls_.end(), [&](const PluginCall& call) { return call.Operation == operation; }));
}

void RecordingPlugin::Clear() {
    std::lock_guard lock(mutex_);
    calls_.clear();
}

void RecordingPlugin::OnInitialized(const std::vector<std::shared_ptr<IAdUnitInfo>>&) {
    Add("OnInitialized");
}

void RecordingPlugin::OnAdLoaded(const std::shared_ptr<AdLoadRequest>&, const std::shared_ptr<AdInfo>& ad) {
    Add("OnAdLoaded", nullptr, ad);
}

// A null error is recorded as empty text; the request is not kept.
void RecordingPlugin::OnAdLoadFailed(const std::shared_ptr<AdLoadRequest>&, const std::shared_ptr<AdError>& error) {
    Add("OnAdLoadFailed", nullptr, nullptr, error ? error->ToString() : std::string());
}

void RecordingPlugin::OnAdExpired(const std::shared_ptr<AdLoadRequest>&, const std::shared_ptr<AdInfo>& ad) {
    Add("OnAdExpired", nullptr, ad);
}

void RecordingPlugin::OnAdRefreshed(const Result& result, const Ad& ad) {
    Add("OnAdRefreshed", result, ad);
}

void RecordingPlugin::OnAdPresentStarted(const Result& result, const Ad& ad) {
    Add("OnAdPresentStarted", result, ad);
}

// The empty braces fill the place of the error info, so that the exception lands in its own field.
void RecordingPlugin::OnAdPresentCompleted(const Result& result, const Ad& ad, const std::shared_ptr<AdError>& error,
                                           const std::exception_ptr& exception) {
    Add("OnAdPresentCompleted", result, ad, error ? error->ToString() : std::string(), {}, exception);
}

void RecordingPlugin::OnAdPresented(const Result& result, const Ad& ad) {
    Add("OnAdPresented", result, ad);
}

void RecordingPlugin::OnAdPresentFailed(const Result& result, const Ad& ad, const std::shared_ptr<AdError>& error) {
    Add("OnAdPresentFailed", result, ad, error ? error->ToString() : std::string());
}

// The views are copied into strings because the recorded call outlives the text they point to.
void RecordingPlugin::OnAdPresentError(const Result& result, const Ad& ad, std::string_view error,
                                       std::string_view errorInfo) {
    Add("OnAdPresentError", result, ad, std::string(error), std::string(errorInfo));
}

void RecordingPlugin::OnAdImpressionRecorded(const Result& result, const Ad& ad) {
    Add("OnAdImpressionRecorded", result, ad);
}

void RecordingPlugin::OnAdPaid(const Result& result, const Ad& ad) {
    Add("OnAdPaid", result, ad);
}

void RecordingPlugin::OnAdRewarded(const Result& result, const Ad& ad) {
    Add("OnAdRewarded", result, ad);
}

void RecordingPlugin::OnAdClicked(const Result& result, const Ad& ad) {
    Add("OnAdClicked", result, ad);
}

void RecordingPlugin::OnAdExpanded(const Result& result, const Ad& ad) {
    Add("OnAdExpanded", result, ad);
}

void RecordingPlugin::OnAdCollapsed(const Result& result, const Ad& ad) {
    Add("OnAdCollapsed", result, ad);
}

void RecordingPlugin::OnAdDismissed(const Result& result, const Ad& ad) {
    Add("OnAdDismissed", result, ad);
}

// The unit must not be null, and adUnit has to be declared before recorder: members are
// initialised in declaration order, and recorder takes the address of the metrics inside the unit.
FakeAdUnitContext::FakeAdUnitContext(std::shared_ptr<FakeAdUnit> unit, const AdRuntime& adRuntime,
                                     Logging::LogLevel minLevel)
    : adUnit(std::move(unit)), recorder(&adUnit->metrics), runtime(adRuntime) {
    // The target takes everything from Trace up, so minLevel on the builder alone decides what is
    // recorded.
    records = std::make_shared<Logging::RecordingLoggerTarget>(Logging::LogLevel::Trace);
    Logging::LoggerFactoryBuilder builder;
    builder.AddTarget(records).SetMinLogLevel(minLevel).SetIncludeProperties(true);
    // A runtime without a clock leaves the builder's own in place. With one, the log and the ads
    // share the same time; the cast only removes const and keeps the shared ownership.
    if (runtime.Clock) {
        builder.SetClock(std::const_pointer_cast<IClock>(runtime.Clock));
    }
    loggers = builder.Build();
    logger = loggers->CreateLogger("Ads");
}

FakeAdUnitContext::~FakeAdUnitContext() = default;

FakeLoadResult::~FakeLoadResult() = default;

// Builds the request and the ad for the same unit, and gives the ad the context's clock so that
// its times follow the test's. The request shares the unit, while the ad is handed a plain
// pointer.
std::shared_ptr<FakeLoadResult> FakeLoadResult::For(const std::shared_ptr<FakeAdUnitContext>& context,
                                                    std::string adId) {
    auto request = std::make_shared<AdLoadRequest>(context->adUnit, "load-funnel");
    auto ad = std::make_shared<AdInfo>(context->adUnit.get(), std::move(adId), "load-funnel", std::nullopt,
                                       context->runtime.Clock);
    return std::make_shared<FakeLoadResult>(std::move(request), std::move(ad), context);
}

std::shared_ptr<AdPresentResult> FakeLoadResult::PresentAd(const AdPlacement& placement,
                                                           std::shared_ptr<IAdUnitInfo> originalAdUnit,
                                                           std::optional<std::string> funnel,
                                                           CancellationToken cancellationToken) {
    auto result = std::make_shared<AdPresentResult>(this, std::move(originalAdUnit), placement, std::move(funnel));
    // The token is not a constructor argument, so it is set before the result is handed out.
    result->SetCancellationToken(std::move(cancellationToken));
    return result;
}

// Keeps the order of the log and gives an empty list when nothing matches.
std::vector<Logging::RecordedLogEntry> EntriesWithId(const Logging::RecordingLoggerTarget& records,
                                                     std::int32_t eventId) {
    std::vector<Logging::RecordedLogEntry> entries;
    for (Logging::RecordedLogEntry& entry : records.Entries()) {
        if (entry.EventIdNumber == eventId) {
            // Moving is right only as long as Entries() returns a copy; from a reference to the
            // target's own list it would hollow out the records.
            entries.push_back(std::move(entry));
        }
    }
    return entries;
}

bool HasProperty(const Logging::RecordedLogEntry& entry, std::string_view name) {
    return std::any_of(entry.Properties.begin(), entry.Properties.end(),
                       [&](const auto& property) { return property.first == name; });
}

// Returns the first match as text. A missing property and one with empty text look the same here;
// HasProperty tells them apart.
std::string PropertyText(const Logging::RecordedLogEntry& entry, std::string_view name) {
    for (const auto& [key, value] : entry.Properties) {
        if (key == name) {
            return Logging::ToText(value);
        }
    }
    return {};
}

// Keeps the order and any duplicates, so a test can compare the exact list.
std::vector<std::string> PropertyNames(const Logging::RecordedLogEntry& entry) {
    std::vector<std::string> names;
    for (const auto& property : entry.Properties) {
        names.push_back(property.first);
    }
    return names;
}

} // namespace Corvella::Ads::Testing
