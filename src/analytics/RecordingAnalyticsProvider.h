#pragma once

#include "analytics/IAnalyticsProvider.h"

#include <mutex>
#include <string>
#include <vector>

namespace Corvella::Analytics {

struct RecordedAnalyticsEvent {
    std::string Name;
    std::vector<AnalyticsParameter> Parameters;

    // "name(p1=v1, p2=v2)"; "name()" without parameters.
    std::string ToString() const;
};

// Keeps a copy of every event, in order, for tests and headless runs. Thread-safe.
class RecordingAnalyticsProvider final : public IAnalyticsProvider {
public:
    void LogEvent(const std::string& eventName, const std::vector<AnalyticsParameter>& parameters) override;

    std::vector<RecordedAnalyticsEvent> Events() const;
    // The events' text forms, in order.
    std::vector<std::string> EventTexts() const;
    // The names, in order.
    std::vector<std::string> EventNames() const;
    void Clear();

private:
    mutable std::mutex mutex_;
    std::vector<RecordedAnalyticsEvent> events_;
};

} // namespace Corvella::Analytics
