#pragma once

// Completes a full-screen presentation when the SDK's events are complete, or by time-out when some never come.
//
// The events seen are flags set by atomic OR. Required: presented, paid and dismissed; rewarded too for a
// rewarded unit; the application's pause and resume too with TrackApplicationPaused. The reward, the
// dismissal and the resume complete the presentation at once (on the main thread) when they make the set
// whole; otherwise a loop on a background task looks every UpdateIntervalMs and completes it when the set is
// whole, or after its time-outs: the operation's (OperationTimeoutMs), the reward's after the dismissal
// (RewardTimeoutMs), and the others' after the dismissal, the resume or a present error (DismissTimeoutMs).
// While the application is paused (the first pause) only the operation's time-out runs.
//
// The loop only measures: each time-out report and completion it decides is handed to the main thread
// (AdRuntime::InvokeOnMainThread), where the presentation's logs, callbacks and disposals run; a presentation
// completed there first is left alone.

#include "ads/core/AdRuntime.h"
#include "ads/core/AdWatchdogOptions.h"
#include "framework/core/CancellationToken.h"
#include "framework/core/FlagOperators.h"
#include "framework/logging/ILogger.h"

#include <atomic>
#include <cstdint>
#include <exception>
#include <memory>

namespace Corvella::Ads {

class IAdWatchdogTarget;

class AdWatchdog : public std::enable_shared_from_this<AdWatchdog> {
public:
    enum class EventFlags : std::int32_t {
        None = 0,
        Presented = 1,
        Paid = 2,
        Rewarded = 4,
        Dismissed = 8,
        Error = 16,
        Paused = 32,
        Resumed = 64,
    };

    // The target is held weakly (the presentation owns its watchdog); the running loop holds it.
    AdWatchdog(std::weak_ptr<IAdWatchdogTarget> target, bool rewarded, AdWatchdogOptions options, AdRuntime runtime,
               std::shared_ptr<Logging::ILogger> logger);
    AdWatchdog(const AdWatchdog&) = delete;
    AdWatchdog& operator=(const AdWatchdog&) = delete;
    ~AdWatchdog();

    EventFlags RequiredEvents() const noexcept { return required_; }
    EventFlags Events() const noexcept { return static_cast<EventFlags>(events_.load()); }

    // Starts the loop on a background task and returns at once. The token's cancellation fails the
    // presentation with the cancellation error.
    void Start(CancellationToken cancellationToken);
    // Ends the loop's wait (the presentation has completed).
    void Stop();

    void OnPresented();
    void OnPaid();
    void OnRewarded();
    void OnDismissed();
    void OnError();
    void OnApplicationPause();
    void OnApplicationResume();

private:
    static constexpr std::int32_t NoPauseSeen = 0;
    static constexpr std::int32_t PauseSeen = 32;
    static constexpr std::int32_t ResumeSeen = 64;

    static Task<> RunAsync(std::shared_ptr<AdWatchdog> self, std::shared_ptr<IAdWatchdogTarget> target,
                           CancellationToken cancellationToken);
    // One look of the loop; true when the loop ends.
    bool Check(const std::shared_ptr<IAdWatchdogTarget>& target);
    void Set(EventFlags flag) noexcept;
    void CompleteWhenWhole();
    void PostCompletion(const std::shared_ptr<IAdWatchdogTarget>& target, std::exception_ptr exception);
    void PostTimeout(const std::shared_ptr<IAdWatchdogTarget>& target, const char* reason, std::int32_t elapsedMs);

    std::weak_ptr<IAdWatchdogTarget> target_;
    const EventFlags required_;
    const AdWatchdogOptions options_;
    const AdRuntime runtime_;
    std::shared_ptr<Logging::ILogger> logger_;
    std::atomic<std::int32_t> events_{0};
    std::atomic<std::int32_t> pauseState_{NoPauseSeen};
    std::atomic<std::int32_t> startTick_{0};
    std::atomic<std::int32_t> pauseTick_{0};
    std::atomic<std::int32_t> dismissTick_{0};
    std::atomic<std::int32_t> errorTick_{0};
    CancellationTokenSource stopSource_;
    bool started_ = false;
};

CORVELLA_FLAG_OPERATORS(AdWatchdog::EventFlags)

} // namespace Corvella::Ads
