#pragma once

// The engine console as a log target, and the opposite bridge that routes the engine's own console output
// into a logger factory.

#include "framework/logging/ILoggerFactory.h"
#include "framework/logging/ILoggerFormatter.h"
#include "framework/logging/ILoggerTarget.h"
#include "framework/logging/LoggerFactory.h"
#include "framework/logging/LoggerFactoryBuilder.h"
#include "platform/engine/Debug.h"

#include <atomic>
#include <memory>

namespace Corvella::Logging {

// Writes each entry, formatted on the calling thread, to the console handler it was given (the engine's
// handler of the moment it was made): Warning as a warning, Error and Critical as errors, the rest as plain
// lines. Enabled for every level.
class EngineLoggerTarget final : public ILoggerTarget {
public:
    EngineLoggerTarget(std::shared_ptr<Engine::ILogHandler> handler, std::shared_ptr<ILoggerFormatter> formatter);

    bool IsEnabled(LogLevel) const override { return true; }
    void Log(LoggerMessage& message) override;
    void Dispose() override { disposed_.store(true); }

private:
    std::shared_ptr<Engine::ILogHandler> handler_;
    std::shared_ptr<ILoggerFormatter> formatter_;
    std::atomic<bool> disposed_{false};
};

// The engine console's handler that logs into a factory under the category "Engine".
class EngineLoggerAdapter final : public Engine::ILogHandler {
public:
    explicit EngineLoggerAdapter(ILoggerFactory& factory);

    // Error -> Error, Assert -> Critical, Warning -> Warning, Log -> Information, Exception -> Error; any
    // other value fails with ArgumentOutOfRangeException("logType").
    void LogFormat(Engine::LogType logType, const Engine::Object* context, std::string_view format,
                   std::span<const std::string> args) override;
    // Error "Unexpected exception" with the exception.
    void LogException(std::exception_ptr error, const Engine::Object* context) override;

    static LogLevel ToLogLevel(Engine::LogType logType);

private:
    std::shared_ptr<ILogger> logger_;
};

struct EngineLoggerExtensions {
    // Adds an EngineLoggerTarget over the engine's current console handler, formatting without the level tag.
    static LoggerFactoryBuilder& AddEngineLoggerTarget(LoggerFactoryBuilder& builder, std::int32_t maxMessageLength,
                                                       bool includeProperties);
    // Routes the engine console into the factory, unless an adapter is already installed. Returns the factory.
    static std::shared_ptr<LoggerFactory> AsEngineLogHandler(std::shared_ptr<LoggerFactory> factory);
};

} // namespace Corvella::Logging
