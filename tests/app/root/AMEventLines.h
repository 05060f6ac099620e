#pragma once

// An event manager that keeps each event as one line: its name and its parameters ("name=value").

#include "analytics/IAnalyticsProvider.h"

#include <string>
#include <vector>

namespace Corvella::App::Testing {

class EventLines final : public Analytics::IAnalyticsProvider {
public:
    using Analytics::IAnalyticsEventLogger::LogEvent;
    void LogEvent(const Analytics::AnalyticsEvent& eventData) override {
        std::string text = eventData.Name();
        for (const auto& parameter : eventData.Parameters()) {
            text += " " + parameter.Name() + "=" + parameter.ToString();
        }
        sent.push_back(text);
    }
    void SetUserPropertyValue(const Analytics::AnalyticsParameter&) override {}
    std::vector<std::string> sent;
};

} // namespace Corvella::App::Testing
