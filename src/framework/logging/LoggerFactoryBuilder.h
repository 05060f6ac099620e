#pragma once

// Builds a LoggerFactory once:
//
//   auto factory = LoggerFactoryBuilder(handler).AddTarget(fileTarget).SetMinLogLevel(LogLevel::Information).Build();

#include "framework/core/Clock.h"
#include "framework/logging/LoggerFactory.h"

#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

namespace Corvella::Logging {

class LoggerFactoryBuilder {
public:
    LoggerFactoryBuilder() = default;
    explicit LoggerFactoryBuilder(LogExceptionHandler exceptionHandler);

    const LogExceptionHandler& ExceptionHandler() const noexcept { return exceptionHandler_; }

    // Appends a target; a null target fails with ArgumentNullException("target").
    LoggerFactoryBuilder& AddTarget(std::shared_ptr<ILoggerTarget> target);
    // Default: Information.
    LoggerFactoryBuilder& SetMinLogLevel(LogLevel level);
    // Default: the system clock (UTC).
    LoggerFactoryBuilder& SetClock(std::shared_ptr<IClock> clock);
    // Property capture: off by default; when on, only for the given categories if a set is given.
    LoggerFactoryBuilder& SetIncludeProperties(bool include);
    LoggerFactoryBuilder& SetRichLogCategories(std::unordered_set<std::string> categories);
    LoggerFactoryBuilder& SetRichLogHandler(RichLogHandler handler);

    // Fails with InvalidOperationException "The instance is read-only." after a successful Build, and with
    // "At least one target should be added." without targets.
    std::shared_ptr<LoggerFactory> Build();

private:
    std::vector<std::shared_ptr<ILoggerTarget>> targets_;
    LogExceptionHandler exceptionHandler_;
    std::optional<LogLevel> minLevel_;
    std::shared_ptr<IClock> clock_;
    bool includeProperties_ = false;
    std::optional<std::unordered_set<std::string>> richLogCategories_;
    RichLogHandler richLogHandler_;
    bool readOnly_ = false;
};

} // namespace Corvella::Logging
