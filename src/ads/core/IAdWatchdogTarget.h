#pragma once

#include <cstdint>
#include <exception>
#include <string_view>

namespace Corvella::Ads {

// What the watchdog of a full-screen presentation completes.
class IAdWatchdogTarget {
public:
    virtual ~IAdWatchdogTarget() = default;
    virtual bool IsCompleted() const = 0;
    // Reports a time-out (it does not complete: the watchdog does that next).
    virtual void Timeout(std::string_view reason, std::int32_t timerMs) = 0;
    // Completes with the exception, or without one by the events seen.
    virtual void SetCompleted(const std::exception_ptr& exception) = 0;
};

} // namespace Corvella::Ads
