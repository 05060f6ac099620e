#pragma once

#include "analytics/AnalyticsParameter.h"

#include <string>
#include <vector>

namespace Corvella::Analytics {

// Where analytics events go. Implementations forward them to the analytics services and log them.
class IAnalyticsProvider {
public:
    virtual ~IAnalyticsProvider() = default;
    // One event with its parameters in the order they were added. The list is only borrowed for the call.
    virtual void LogEvent(const std::string& eventName, const std::vector<AnalyticsParameter>& parameters) = 0;
};

} // namespace Corvella::Analytics
