#pragma once

// A destination whose SDK starts later than the game. Until InitializeAsync has finished, every event that
// passes the filters is held in memory, as its copy (ToDto), in a queue made on the first need (by
// compare-and-set: of two threads racing, one queue wins and both use it). InitializeAsync, once per provider,
// awaits Initialize (the SDK), then delivers the held events in their order, with the ids and times they were
// made with, each through OnLogEventInitialized (a failing one is logged as OnLogEvent's and the replay goes
// on); from then on events go to OnLogEventInitialized at once. An event logged while the replay runs is
// delivered directly, and may reach the destination before older held ones.
//
// When Initialize fails (or is cancelled) the destination will never take an event: the held events are
// dropped, every later one too, with one Warning, and the task fails with Initialize's error. A second
// InitializeAsync, also after a failure, fails with InvalidOperationException "InitializeAsync has already
// been called.". The provider must be owned by a std::shared_ptr: its start holds it until it ends.
//
// A subclass writes Initialize, OnLogEventInitialized, OnResetUserProperty and OnSetUserProperty (and
// ShouldLogEvent only to add a condition). LogEvent may be called from any thread.

#include "analytics/AnalyticsEvent.h"
#include "analytics/AnalyticsProvider.h"

#include "framework/app/IAsyncInitializable.h"
#include "framework/core/CancellationToken.h"
#include "framework/core/Task.h"

#include <atomic>
#include <deque>
#include <memory>
#include <mutex>

namespace Corvella::Analytics {

class InitializableAnalyticsProvider : public AnalyticsProvider,
                                       public IAsyncInitializable,
                                       public std::enable_shared_from_this<InitializableAnalyticsProvider> {
public:
    Task<> InitializeAsync(CancellationToken cancellationToken) override;

    bool IsInitialized() const noexcept { return initialized_.load(std::memory_order_acquire); }
    // The events waiting for the destination.
    std::size_t HeldEventCount() const;

protected:
    explicit InitializableAnalyticsProvider(std::shared_ptr<Logging::ILogger> logger);

    void OnLogEvent(const AnalyticsEvent& eventData, bool conversionEvent) final;
    virtual void OnLogEventInitialized(const AnalyticsEvent& eventData, bool conversionEvent) = 0;
    // Starts or awaits the destination's SDK.
    virtual Task<> Initialize(CancellationToken cancellationToken) = 0;

private:
    // The held events. Closed once the replay has taken it: an event that reaches a closed queue goes to the
    // destination itself (or nowhere, after a failure).
    struct HeldQueue {
        std::mutex mutex;
        std::deque<AnalyticsEventDto> events;
        bool closed = false;
    };

    static Task<> RunInitializeAsync(std::shared_ptr<InitializableAnalyticsProvider> self,
                                     CancellationToken cancellationToken);
    std::shared_ptr<HeldQueue> QueueForHolding();
    void Replay(std::deque<AnalyticsEventDto>& events);
    void DeliverGuarded(const AnalyticsEvent& eventData, bool conversionEvent);

    std::atomic<std::shared_ptr<HeldQueue>> eventQueue_;
    std::atomic<bool> initializeCalled_{false};
    std::atomic<bool> initialized_{false};
    std::atomic<bool> failed_{false};
};

} // namespace Corvella::Analytics
