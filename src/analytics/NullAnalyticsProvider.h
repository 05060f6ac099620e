#pragma once

// An analytics destination that takes everything and keeps nothing: where a component needs a provider and
// there is no destination.

#include "analytics/IAnalyticsProvider.h"

namespace Corvella::Analytics {

class NullAnalyticsProvider final : public IAnalyticsProvider {
public:
    using IAnalyticsEventLogger::LogEvent;
    void LogEvent(const AnalyticsEvent&) override {}
    void SetUserPropertyValue(const AnalyticsEventParameter&) override {}
};

} // namespace Corvella::Analytics
