/*
 * Reads the clock's tick when constructed and turns the distance to a later tick into a duration,
 * writing one log line at each end. The disposed_ flag tells which object still owes the
 * completion line, through moves and repeated Dispose calls.
 */
#include "framework/app/ScopedMethodTimer.h"

#include "framework/app/TickCounter.h"
#include "framework/logging/LoggerExtensions.h"

namespace Corvella {

ScopedMethodTimer::ScopedMethodTimer(Logging::ILogger* logger, std::string memberName, const IClock& clock)
    : ScopedMethodTimer(logger, Logging::LogLevel::Trace, std::move(memberName), clock) {}

ScopedMethodTimer::ScopedMethodTimer(Logging::ILogger* logger, Logging::LogLevel logLevel, std::string memberName,
                                     const IClock& clock)
    : logger_(logger), logLevel_(logLevel), memberName_(std::move(memberName)), clock_(&clock),
      startTime_(TickCounter::Now(clock)) {
    if (logger_ && logger_->IsEnabled(logLevel_)) {
        LoggerExtensions::LogMethodCall(*logger_, logLevel_, memberName_);
    }
}

ScopedMethodTimer::ScopedMethodTimer(ScopedMethodTimer&& other) noexcept
    : logger_(other.logger_), logLevel_(other.logLevel_), memberName_(std::move(other.memberName_)),
      clock_(other.clock_), startTime_(other.startTime_), disposed_(other.disposed_) {
    // A moved-from timer counts as disposed; otherwise both destructors would log the same
    // completion.
    other.disposed_ = true;
}

std::int32_t ScopedMethodTimer::ElapsedTimeMs() const {
    return TickCounter::Elapsed(TickCounter::Now(*clock_), startTime_);
}

void ScopedMethodTimer::Dispose() {
    if (disposed_) {
        return;
    }
    // Set before logging, so a log call that throws here is not tried again by the destructor.
    disposed_ = true;
    if (logger_ && logger_->IsEnabled(logLevel_)) {
        LoggerExtensions::LogMethodCompleted(*logger_, logLevel_, ElapsedTimeMs(), memberName_);
    }
}

} // namespace Corvella
