#pragma once

// An analytics provider that keeps each event it is sent as one line: the event's name, then " name=value" for
// each parameter in the order sent ("level_completed level=3 won=True"). User properties are dropped.

#include "analytics/AnalyticsEvent.h"
#include "analytics/IAnalyticsProvider.h"

#include <string>
#include <utility>
#include <vector>

namespace Corvella::Analytics::Testing {

class AnalyticsEventLines final : public IAnalyticsProvider {
public:
    using IAnalyticsEventLogger::LogEvent;

    void LogEvent(const AnalyticsEvent& eventData) override {
        std::string text = eventData.Name();
        for (const auto& parameter : eventData.Parameters()) {
            text += " " + parameter.Name() + "=" + parameter.ToString();
        }
        sent.push_back(std::move(text));
    }
    void SetUserPropertyValue(const AnalyticsEventParameter&) override {}

    std::vector<std::string> sent;
};

} // namespace Corvella::Analytics::Testing
