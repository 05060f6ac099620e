#pragma once

// Loggers and targets that write nothing, for code and tests that need a logger but no output.

#include "framework/logging/ILoggerFactory.h"
#include "framework/logging/ILoggerTarget.h"

#include <memory>

namespace Corvella::Logging {

class NullLogger final : public ILogger {
public:
    NullLogger() noexcept : ILogger(LogLevel::None) {}
    using ILogger::Log;
    bool IsEnabled(LogLevel) const override { return false; }
    void Log(LogLevel, EventId, const ILogState&, const std::exception_ptr&) override {}
    static std::shared_ptr<NullLogger> Instance();
};

class NullLoggerFactory final : public ILoggerFactory {
public:
    std::shared_ptr<ILogger> CreateLogger(std::string_view) override { return NullLogger::Instance(); }
    void Dispose() override {}
    static std::shared_ptr<NullLoggerFactory> Instance();
};

// A target that accepts every level and drops every entry (releasing it).
class NullLoggerTarget final : public ILoggerTarget {
public:
    bool IsEnabled(LogLevel) const override { return true; }
    void Log(LoggerMessage& message) override { message.Release(); }
    void Dispose() override {}
};

} // namespace Corvella::Logging
