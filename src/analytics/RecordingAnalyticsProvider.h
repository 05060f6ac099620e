#pragma once

#include "analytics/IAnalyticsProvider.h"

#include <chrono>
#include <mutex>
#include <string>
#include <vector>

namespace Corvella::Analytics {

struct RecordedAnalyticsEvent {
    std::string Name;
    std::vector<AnalyticsParameter> Parameters;
    Guid Xguid;
    AnalyticsEvent::TimePoint Timestamp;

    // "name(p1=v1, p2=v2)"; "name()" without parameters.
    std::string ToString() const;
};

// Keeps a copy of every event (with its id and time) and every user property, in order, for tests and
// headless runs. Thread-safe.
class RecordingAnalyticsProvider final : public IAnalyticsProvider {
public:
    using IAnalyticsEventLogger::LogEvent;

    void LogEvent(const AnalyticsEvent& eventData) override;
    void SetUserPropertyValue(const AnalyticsEventParameter& property) override;

    // "uid=<id>" and "<name>=<value>" in the order they were set; a cleared property is "<name>=<none>".
    std::vector<std::string> UserPropertyTexts() const;

    std::vector<RecordedAnalyticsEvent> Events() const;
    // The events' text forms, in order.
    std::vector<std::string> EventTexts() const;
    // The names, in order.
    std::vector<std::string> EventNames() const;
    // Forgets the events and the user properties.
    void Clear();

private:
    mutable std::mutex mutex_;
    std::vector<RecordedAnalyticsEvent> events_;
    std::vector<std::string> userProperties_;
};

} // namespace Corvella::Analytics
