#pragma once

#include "analytics/IAnalyticsProvider.h"
#include "analytics/IAnalyticsUserProperties.h"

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

// Keeps a copy of every event and every user property, in order, for tests and headless runs. Thread-safe.
class RecordingAnalyticsProvider final : public IAnalyticsProvider, public IAnalyticsUserProperties {
public:
    void LogEvent(const std::string& eventName, const std::vector<AnalyticsParameter>& parameters) override;
    void SetUserId(const std::optional<std::string>& userId) override;
    void SetUserProperty(const std::string& name, const std::optional<std::string>& value) override;

    // "uid=<id>" and "<name>=<value>" in the order they were set; a none value is "<name>=<none>".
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
