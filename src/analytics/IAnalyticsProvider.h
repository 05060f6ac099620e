#pragma once

// An analytics destination: the events (IAnalyticsEventLogger) and the user properties that go with the
// user's later events. SetUserProperty<T> takes a text (std::string, a text view or literal, a missing one as
// nullptr or an empty optional), a boolean, an integer or a number, and hands it to the one virtual,
// SetUserPropertyValue, as a parameter named after the property; a null text clears the property.
//
//   provider.SetUserProperty("farm_name", farm);              // std::optional<std::string>: none clears it
//   provider.SetUserProperty("level", 12);

#include "analytics/AnalyticsParameter.h"
#include "analytics/IAnalyticsEventLogger.h"

#include <string>

namespace Corvella::Analytics {

class IAnalyticsProvider : public virtual IAnalyticsEventLogger {
public:
    template <class T> void SetUserProperty(const std::string& propName, const T& propValue) {
        SetUserPropertyValue(AnalyticsEventParameter::Of(propName, propValue));
    }

    virtual void SetUserPropertyValue(const AnalyticsEventParameter& property) = 0;
};

} // namespace Corvella::Analytics
