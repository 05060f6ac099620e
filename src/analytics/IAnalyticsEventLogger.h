#pragma once

// Where analytics events go: one event at a time, with its parameters borrowed for the call.
//
// The two-argument LogEvent makes the event itself (a new id, UTC now) over the caller's parameters and logs
// it; it is not virtual, so an implementation overrides the event form only, and adds
// `using IAnalyticsEventLogger::LogEvent;` when it is also called through its own type.

#include "analytics/AnalyticsEvent.h"
#include "analytics/AnalyticsEventParameter.h"

#include <string>
#include <vector>

namespace Corvella::Analytics {

class IAnalyticsEventLogger {
public:
    virtual ~IAnalyticsEventLogger() = default;
    virtual void LogEvent(const AnalyticsEvent& eventData) = 0;

    void LogEvent(const std::string& eventName, const std::vector<AnalyticsEventParameter>& parameters);
};

} // namespace Corvella::Analytics
