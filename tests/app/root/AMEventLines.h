#pragma once

// An event manager that keeps each event as one line: its name and its parameters ("name=value").

#include "analytics/IAnalyticsProvider.h"

#include <string>
#include <vector>

namespace Corvella::App::Testing {

class EventLines final : public Analytics::IAnalyticsProvider {
public:
    void LogEvent(const std::string& eventName, const std::vector<Analytics::AnalyticsParameter>& parameters) override {
        std::string text = eventName;
        for (const auto& parameter : parameters) {
            text += " " + parameter.ToString();
        }
        sent.push_back(text);
    }
    std::vector<std::string> sent;
};

} // namespace Corvella::App::Testing
