/*
 * Collects a presentation's events as bits in one atomic word and ends the presentation from one
 * of two sides. The event handlers store a tick and then the bit, and the reward, dismissal and
 * resume handlers also complete the target directly. The background loop reads the same atomics at
 * each look, compares ticks with the options' limits and posts its decision to the main thread.
 * Start must come before Stop, and Stop only after the target reports itself completed, because a
 * cancelled wait on an open target fails the presentation.
 */
#include "ads/core/AdWatchdog.h"

#include "ads/core/IAdWatchdogTarget.h"
#include "framework/logging/LoggerExtensions.h"
#include "framework/logging/NullLogger.h"

namespace Corvella::Ads {
namespace {

using WatchdogFlags = AdWatchdog::EventFlags;

// True only when no required bit is missing: with 11 required (1 + 2 + 8), events 9 give 9 & 11 =
// 9, so the paid bit is still awaited. Extra bits such as Error do not matter.
constexpr bool HasAllEvents(std::int32_t events, WatchdogFlags required) noexcept {
    return (events & static_cast<std::int32_t>(required)) == static_cast<std::int32_t>(required);
}

constexpr bool HasEvent(std::int32_t events, WatchdogFlags flag) noexcept {
    return (events & static_cast<std::int32_t>(flag)) != 0;
}

// Yields 11 for a plain unit and 15 for a rewarded one; tracking the pause adds 96, giving 107 or
// 111. Error is never required, so a present error cannot make the set whole.
WatchdogFlags RequiredEventsOf(bool rewarded, bool trackApplicationPaused) noexcept {
    WatchdogFlags required = WatchdogFlags::Presented | WatchdogFlags::Paid | WatchdogFlags::Dismissed;
    if (rewarded) {
        required |= WatchdogFlags::Rewarded;
    }
    if (trackApplicationPaused) {
        required |= WatchdogFlags::Paused | WatchdogFlags::Resumed;
    }
    return required;
}

} // namespace

AdWatchdog::AdWatchdog(std::weak_ptr<IAdWatchdogTarget> target, bool rewarded, AdWatchdogOptions options,
                       AdRuntime runtime, std::shared_ptr<Logging::ILogger> logger)
    : target_(std::move(target)), required_(RequiredEventsOf(rewarded, options.TrackApplicationPaused)),
      options_(options), runtime_(std::move(runtime)),
      logger_(logger ? std::move(logger) : Logging::NullLogger::Instance()) {}

AdWatchdog::~AdWatchdog() = default;

// Does nothing when the target is gone or the loop was started before. The watchdog must be owned
// by a shared_ptr, since shared_from_this throws otherwise.
void AdWatchdog::Start(CancellationToken cancellationToken) {
    const std::shared_ptr<IAdWatchdogTarget> target = target_.lock();
    if (!target || started_) {
        return;
    }
    started_ = true;
    // The ticks are set before the loop is launched, so its first look already measures from this
    // start.
    const std::int32_t now = runtime_.TickCount();
    startTick_ = now;
    pauseTick_ = now;
    stopSource_ = CancellationTokenSource::CreateLinkedTokenSource(cancellationToken);
    const CancellationToken token = stopSource_.Token();
    std::shared_ptr<AdWatchdog> self = shared_from_this();
    // The lambda and the coroutine hold both objects strongly, which keeps watchdog and target
    // alive until the loop ends.
    runtime_.RunInBackground([self, target, token]() { return RunAsync(self, target, token); });
}

void AdWatchdog::Stop() {
    if (!started_ || stopSource_.IsCancellationRequested()) {
        return;
    }
    try {
        stopSource_.Cancel();
    } catch (...) {
        LoggerExtensions::LogException(*logger_, std::current_exception(), "Stop");
    }
}

Task<> AdWatchdog::RunAsync(std::shared_ptr<AdWatchdog> self, std::shared_ptr<IAdWatchdogTarget> target,
                            CancellationToken cancellationToken) {
    std::exception_ptr failure;
    try {
        const std::chrono::milliseconds interval{self->options_.UpdateIntervalMs};
        while (true) {
            // The wait comes before the look, so the first check happens one interval after the
            // start. Cancelling the token ends this wait with an exception.
            Task<> wait = self->runtime_.Wait(interval, cancellationToken);
            co_await wait.ConfigureAwait(false);
            if (self->Check(target)) {
                co_return;
            }
        }
    } catch (...) {
        // The loop is left only by co_return or by a throw, so the code after this handler runs
        // with failure set.
        failure = std::current_exception();
    }
    // A stop after the completion ends the loop quietly; any other cancellation or failure fails the
    // presentation with it.
    if (!target->IsCompleted()) {
        self->PostCompletion(target, failure);
    }
}

bool AdWatchdog::Check(const std::shared_ptr<IAdWatchdogTarget>& target) {
    // The flags are read before any tick. The handlers store the tick first, so a flag seen here
    // has its tick already in place.
    const std::int32_t events = events_.load();
    if (target->IsCompleted()) {
        return true;
    }
    if (HasAllEvents(events, required_)) {
        PostCompletion(target, nullptr);
        return true;
    }
    const std::int32_t now = runtime_.TickCount();
    // -1 turns this limit off. It stands ahead of the pause check so that it still applies while
    // the application is paused.
    if (options_.OperationTimeoutMs != -1) {
        const std::int32_t elapsed = AdRuntime::Elapsed(now, startTick_.load());
        if (elapsed > options_.OperationTimeoutMs) {
            PostTimeout(target, "present operation is too long", elapsed);
            return true;
        }
    }
    const std::int32_t pauseState = pauseState_.load();
    if (options_.TrackApplicationPaused && pauseState == PauseSeen) {
        return false;
    }
    // A whole set has returned above, so only the reward can be missing here. With the defaults, a
    // dismissal right after a look is 710 ms old at the next one, which is within 1000, and about
    // 1420 ms old at the one after, which times out.
    if (HasAllEvents(events, required_ & ~WatchdogFlags::Rewarded)) {
        const std::int32_t elapsed = AdRuntime::Elapsed(now, dismissTick_.load());
        if (elapsed > options_.RewardTimeoutMs) {
            PostTimeout(target, "reward event missing after dismiss", elapsed);
            return true;
        }
    } else if (HasEvent(events, WatchdogFlags::Dismissed)) {
        const std::int32_t elapsed = AdRuntime::Elapsed(now, dismissTick_.load());
        if (elapsed > options_.DismissTimeoutMs) {
            PostTimeout(target, "some of the required events missing after dismiss", elapsed);
            return true;
        }
    } else if (pauseState == ResumeSeen) {
        const std::int32_t elapsed = AdRuntime::Elapsed(now, pauseTick_.load());
        if (elapsed > options_.DismissTimeoutMs) {
            PostTimeout(target, "some of the required events missing after resume", elapsed);
            return true;
        }
    } else if (HasEvent(events, WatchdogFlags::Error)) {
        const std::int32_t elapsed = AdRuntime::Elapsed(now, errorTick_.load());
        if (elapsed > options_.DismissTimeoutMs) {
            PostTimeout(target, "some of the required events missing after a present error", elapsed);
            return true;
        }
    }
    return false;
}

void AdWatchdog::PostCompletion(const std::shared_ptr<IAdWatchdogTarget>& target, std::exception_ptr exception) {
    // The posted call captures the logger and target instead of this, so it does not depend on the
    // watchdog's lifetime.
    std::shared_ptr<Logging::ILogger> logger = logger_;
    runtime_.InvokeOnMainThread([target, exception, logger] {
        try {
            target->SetCompleted(exception);
        } catch (...) {
            LoggerExtensions::LogException(*logger, std::current_exception(), "SetCompleted");
        }
    });
}

// The reason is kept as a bare pointer until the main thread runs the call, so pass string
// literals, as Check does.
void AdWatchdog::PostTimeout(const std::shared_ptr<IAdWatchdogTarget>& target, const char* reason,
                             std::int32_t elapsedMs) {
    std::shared_ptr<Logging::ILogger> logger = logger_;
    runtime_.InvokeOnMainThread([target, reason, elapsedMs, logger] {
        try {
            // A completion that reached the main thread first wins; its time-out is no longer one.
            if (target->IsCompleted()) {
                return;
            }
            target->Timeout(reason, elapsedMs);
            // Completes without an exception: a time-out is reported, but the result is left to
            // the events seen.
            target->SetCompleted(nullptr);
        } catch (...) {
            LoggerExtensions::LogException(*logger, std::current_exception(), "Timeout");
        }
    });
}

void AdWatchdog::Set(EventFlags flag) noexcept {
    events_.fetch_or(static_cast<std::int32_t>(flag));
}

// Calls the target on the caller's own thread, without posting. Once the set is whole, each
// further reward, dismissal or resume calls SetCompleted again.
void AdWatchdog::CompleteWhenWhole() {
    if (!HasAllEvents(events_.load(), required_)) {
        return;
    }
    if (const std::shared_ptr<IAdWatchdogTarget> target = target_.lock()) {
        target->SetCompleted(nullptr);
    }
}

void AdWatchdog::OnPresented() {
    Set(WatchdogFlags::Presented);
}

// Does not complete the set itself: when payment arrives last, the loop's next look does.
void AdWatchdog::OnPaid() {
    Set(WatchdogFlags::Paid);
}

void AdWatchdog::OnRewarded() {
    Set(WatchdogFlags::Rewarded);
    CompleteWhenWhole();
}

void AdWatchdog::OnDismissed() {
    // Stored before the flag; in the other order the loop could see the dismissal and measure from
    // tick 0. A repeated dismissal restarts the limit.
    dismissTick_ = runtime_.TickCount();
    Set(WatchdogFlags::Dismissed);
    CompleteWhenWhole();
}

void AdWatchdog::OnError() {
    errorTick_ = runtime_.TickCount();
    Set(WatchdogFlags::Error);
}

// The pause state and its tick are written on the main thread only; the tick is stored before the state, so
// that the loop, which reads the state first, never pairs a new state with an old tick.
void AdWatchdog::OnApplicationPause() {
    if (pauseState_.load() == NoPauseSeen) {
        pauseTick_ = runtime_.TickCount();
        pauseState_ = PauseSeen;
    }
    Set(WatchdogFlags::Paused);
}

void AdWatchdog::OnApplicationResume() {
    // A resume without an earlier pause sets its flag but starts no limit.
    if (pauseState_.load() == PauseSeen) {
        pauseTick_ = runtime_.TickCount();
        pauseState_ = ResumeSeen;
    }
    Set(WatchdogFlags::Resumed);
    CompleteWhenWhole();
}

} // namespace Corvella::Ads
