#pragma once

// A target that keeps a copy of every entry it receives, for tests. Thread-safe.
//
//   auto recorder = std::make_shared<RecordingLoggerTarget>();
//   auto factory = LoggerFactoryBuilder().AddTarget(recorder).SetMinLogLevel(LogLevel::Trace).Build();
//   ... recorder->Entries()[0].Message ...
//
// RecordingLoggerTarget::CreateFactory(minLevel, clock) does both steps.

#include "framework/core/Clock.h"
#include "framework/logging/ILoggerTarget.h"
#include "framework/logging/LoggerFactory.h"

#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace Corvella::Logging {

struct RecordedLogEntry {
    UtcTime Timestamp{};
    LogLevel Level = LogLevel::Trace;
    std::string Category;
    std::int32_t EventIdNumber = 0;
    std::string Message;
    std::string MessageTemplate;
    std::exception_ptr Exception;
    std::vector<std::pair<std::string, LogValue>> Properties;
};

class RecordingLoggerTarget final : public ILoggerTarget {
public:
    explicit RecordingLoggerTarget(LogLevel minLevel = LogLevel::Trace) : minLevel_(minLevel) {}

    bool IsEnabled(LogLevel level) const override { return level >= minLevel_; }
    void Log(LoggerMessage& message) override;
    void Dispose() override;

    std::vector<RecordedLogEntry> Entries() const;
    // The messages only, in order.
    std::vector<std::string> Messages() const;
    std::size_t Count() const;
    void Clear();
    int DisposeCount() const;

    // A factory with this recorder as its only target.
    static std::pair<std::shared_ptr<LoggerFactory>, std::shared_ptr<RecordingLoggerTarget>>
    CreateFactory(LogLevel minLevel = LogLevel::Trace, std::shared_ptr<IClock> clock = nullptr);

private:
    LogLevel minLevel_;
    mutable std::mutex mutex_;
    std::vector<RecordedLogEntry> entries_;
    int disposeCount_ = 0;
};

} // namespace Corvella::Logging
