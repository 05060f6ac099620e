#pragma once

// One daily word puzzle as the lobby sees it: when it starts and ends (Unix seconds, UTC), read against the
// clock it was made with.

#include "framework/core/Clock.h"

#include <chrono>
#include <cstdint>
#include <memory>

namespace Corvella::Tillora {

class DailyWordItem {
public:
    // A null clock counts as the start of the Unix epoch.
    DailyWordItem(std::int64_t startTime, std::int64_t endTime, std::shared_ptr<const IClock> clock)
        : startTime_(startTime), endTime_(endTime), clock_(std::move(clock)) {}

    std::int64_t StartTime() const noexcept { return startTime_; }
    std::int64_t EndTime() const noexcept { return endTime_; }
    // The start time has passed.
    bool IsStarted() const { return Now() >= startTime_; }
    // Started and not ended.
    bool IsActive() const { return IsStarted() && Now() < endTime_; }
    // The time until the start; zero once started.
    std::chrono::seconds TimeBeforeStart() const { return std::chrono::seconds(IsStarted() ? 0 : startTime_ - Now()); }

private:
    std::int64_t Now() const { return clock_ ? clock_->UnixSecondsNow() : 0; }

    std::int64_t startTime_;
    std::int64_t endTime_;
    std::shared_ptr<const IClock> clock_;
};

} // namespace Corvella::Tillora
