#pragma once

// The user properties of an analytics service: the user id and named texts that go with the user's later
// events. A none value clears the property on the service. Main thread.

#include <optional>
#include <string>

namespace Corvella::Analytics {

class IAnalyticsUserProperties {
public:
    virtual ~IAnalyticsUserProperties() = default;
    virtual void SetUserId(const std::optional<std::string>& userId) = 0;
    virtual void SetUserProperty(const std::string& name, const std::optional<std::string>& value) = 0;
};

} // namespace Corvella::Analytics
