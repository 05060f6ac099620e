#pragma once

// The logger every class logs through, one per category:
//
//   logger->LogInformation("{MethodName} completed in {Timer:N}s", "Load", 1.25);
//   logger->LogError(error, "{MethodName} failed", "Load");
//
// The template helpers first test the logger's minimum level inline (no virtual call): below it they return
// before the state is built or any argument is turned into text. Above it they build a state on the stack and
// make one virtual call.

#include "framework/logging/ILogState.h"
#include "framework/logging/LogLevel.h"

#include <exception>
#include <string_view>

namespace Corvella::Logging {

class ILogger {
public:
    virtual ~ILogger() = default;

    // The level below which this logger drops every entry, tested before anything is built. Loggers that
    // filter otherwise keep Trace, which lets everything through to Log.
    LogLevel MinimumLevel() const noexcept { return minimumLevel_; }
    bool PassesMinimumLevel(LogLevel level) const noexcept { return level >= minimumLevel_; }

    // Whether an entry of this level would be written anywhere.
    virtual bool IsEnabled(LogLevel level) const = 0;
    // The generic call: the state's text becomes the message.
    virtual void Log(LogLevel level, EventId eventId, const ILogState& state, const std::exception_ptr& exception) = 0;

    template <typename... Args>
    void Log(LogLevel level, EventId eventId, const std::exception_ptr& exception, std::string_view messageTemplate,
             const Args&... args) {
        if (PassesMinimumLevel(level)) {
            Log(level, eventId, MakeTemplateState(messageTemplate, args...), exception);
        }
    }
    template <typename... Args>
    void Log(LogLevel level, const std::exception_ptr& exception, std::string_view messageTemplate,
             const Args&... args) {
        if (PassesMinimumLevel(level)) {
            Log(level, EventId{}, MakeTemplateState(messageTemplate, args...), exception);
        }
    }
    template <typename... Args> void Log(LogLevel level, std::string_view messageTemplate, const Args&... args) {
        if (PassesMinimumLevel(level)) {
            Log(level, EventId{}, MakeTemplateState(messageTemplate, args...), nullptr);
        }
    }

#define CORVELLA_LOGGER_LEVEL_HELPERS(Name, Level)                                                                     \
    template <typename... Args> void Name(std::string_view messageTemplate, const Args&... args) {                     \
        if (PassesMinimumLevel(Level)) {                                                                               \
            Log(Level, EventId{}, MakeTemplateState(messageTemplate, args...), nullptr);                               \
        }                                                                                                              \
    }                                                                                                                  \
    template <typename... Args>                                                                                        \
    void Name(const std::exception_ptr& exception, std::string_view messageTemplate, const Args&... args) {            \
        if (PassesMinimumLevel(Level)) {                                                                               \
            Log(Level, EventId{}, MakeTemplateState(messageTemplate, args...), exception);                             \
        }                                                                                                              \
    }

    CORVELLA_LOGGER_LEVEL_HELPERS(LogTrace, LogLevel::Trace)
    CORVELLA_LOGGER_LEVEL_HELPERS(LogDebug, LogLevel::Debug)
    CORVELLA_LOGGER_LEVEL_HELPERS(LogInformation, LogLevel::Information)
    CORVELLA_LOGGER_LEVEL_HELPERS(LogWarning, LogLevel::Warning)
    CORVELLA_LOGGER_LEVEL_HELPERS(LogError, LogLevel::Error)
    CORVELLA_LOGGER_LEVEL_HELPERS(LogCritical, LogLevel::Critical)
#undef CORVELLA_LOGGER_LEVEL_HELPERS

protected:
    ILogger() noexcept = default;
    explicit ILogger(LogLevel minimumLevel) noexcept : minimumLevel_(minimumLevel) {}
    ILogger(const ILogger&) = default;
    ILogger& operator=(const ILogger&) = default;

private:
    LogLevel minimumLevel_ = LogLevel::Trace;
};

} // namespace Corvella::Logging
