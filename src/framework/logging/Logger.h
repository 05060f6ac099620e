#pragma once

#include "framework/logging/ILogger.h"
#include "framework/logging/LoggerFactory.h"

#include <memory>
#include <string>

namespace Corvella::Logging {

// The logger of one category of a LoggerFactory.
class Logger final : public ILogger {
public:
    Logger(std::shared_ptr<const LoggerPipeline> pipeline, std::string category);

    using ILogger::Log;

    // False below the minimum level; otherwise true as soon as one target is enabled for the level.
    bool IsEnabled(LogLevel level) const override;
    // Below the minimum level nothing happens. Otherwise one entry goes to every target, in order; a failing
    // target does not stop the others: it goes to the factory's exception handler at once, or, without one,
    // all failures are thrown afterwards as one AggregateException in target order.
    void Log(LogLevel level, EventId eventId, const ILogState& state, const std::exception_ptr& exception) override;

    const std::string& Category() const noexcept { return category_; }

private:
    std::shared_ptr<const LoggerPipeline> pipeline_;
    std::string category_;
    LogLevel minLevel_;
};

} // namespace Corvella::Logging
