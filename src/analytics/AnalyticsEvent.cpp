/*
 * Stamps new analytics events with an id and a UTC time and converts events to and from copies
 * that own their data. An event only points at its sender's name and parameters; ToDto is the step
 * that copies them. New events read one process-wide clock without a lock, while SetClock takes
 * the mutex to guard the list of kept clocks.
 */
#include "analytics/AnalyticsEvent.h"

#include "analytics/AnalyticsEventBuilder.h"
#include "analytics/IAnalyticsEventLogger.h"

#include "framework/core/Clock.h"

#include <atomic>
#include <mutex>

namespace Corvella::Analytics {

namespace {

struct EventClock {
    std::mutex mutex;
    // Every clock installed so far: a sender on another thread may still read the one just replaced.
    std::vector<std::shared_ptr<const IClock>> kept;
    // Null means the machine's clock. The release store in SetClock pairs with the acquire load in
    // UtcNow, so a reader sees a fully built clock.
    std::atomic<const IClock*> current{nullptr};
};

EventClock& Clock() {
    static EventClock clock;
    return clock;
}

AnalyticsEvent::TimePoint UtcNow() {
    const IClock* clock = Clock().current.load(std::memory_order_acquire);
    return clock ? clock->UtcNow() : std::chrono::system_clock::now();
}

} // namespace

AnalyticsEvent::AnalyticsEvent(const std::string& name, std::span<const AnalyticsEventParameter> parameters)
    : name_(&name), xguid_(Guid::NewGuid()), timestamp_(UtcNow()), parameters_(parameters) {}

AnalyticsEvent::AnalyticsEvent(const AnalyticsEventDto& dto)
    : name_(&dto.Name), xguid_(dto.Xguid), timestamp_(dto.Timestamp), parameters_(dto.Parameters) {}

AnalyticsEventDto AnalyticsEvent::ToDto() const {
    return AnalyticsEventDto(*name_, xguid_, timestamp_,
                             std::vector<AnalyticsEventParameter>(parameters_.begin(), parameters_.end()));
}

std::string AnalyticsEvent::ToString() const {
    return *name_ + " " + AnalyticsExtensions::GetParametersAsString(*this);
}

void AnalyticsEvent::SetClock(std::shared_ptr<const IClock> clock) {
    EventClock& state = Clock();
    std::lock_guard lock(state.mutex);
    state.current.store(clock.get(), std::memory_order_release);
    if (clock) {
        state.kept.push_back(std::move(clock));
    }
}

// The event borrows both arguments, which outlive it because it ends with this call.
void IAnalyticsEventLogger::LogEvent(const std::string& eventName,
                                     const std::vector<AnalyticsEventParameter>& parameters) {
    LogEvent(AnalyticsEvent(eventName, parameters));
}

} // namespace Corvella::Analytics
