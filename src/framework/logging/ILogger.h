#pragma once

// The logger every class logs through, one per category:
//
//   logger->LogInformation("{MethodName} completed in {Timer:N}s", "Load", 1.25);
//   logger->LogError(error, "{MethodName} failed", "Load");
//
// The template helpers build a state on the stack and make one virtual call; below the logger's minimum
// level that call returns at once, before any argument is turned into text and without allocating.

#include "framework/logging/ILogState.h"
#include "framework/logging/LogLevel.h"

#include <exception>
#include <string_view>

namespace Corvella::Logging {

class ILogger {
public:
    virtual ~ILogger() = default;

    // Whether an entry of this level would be written anywhere.
    virtual bool IsEnabled(LogLevel level) const = 0;
    // The generic call: the state's text becomes the message.
    virtual void Log(LogLevel level, EventId eventId, const ILogState& state, const std::exception_ptr& exception) = 0;

    template <typename... Args>
    void Log(LogLevel level, EventId eventId, const std::exception_ptr& exception, std::string_view messageTemplate,
             const Args&... args) {
        Log(level, eventId, MakeTemplateState(messageTemplate, args...), exception);
    }
    template <typename... Args>
    void Log(LogLevel level, const std::exception_ptr& exception, std::string_view messageTemplate,
             const Args&... args) {
        Log(level, EventId{}, MakeTemplateState(messageTemplate, args...), exception);
    }
    template <typename... Args> void Log(LogLevel level, std::string_view messageTemplate, const Args&... args) {
        Log(level, EventId{}, MakeTemplateState(messageTemplate, args...), nullptr);
    }

#define CORVELLA_LOGGER_LEVEL_HELPERS(Name, Level)                                                                     \
    template <typename... Args> void Name(std::string_view messageTemplate, const Args&... args) {                     \
        Log(Level, EventId{}, MakeTemplateState(messageTemplate, args...), nullptr);                                   \
    }                                                                                                                  \
    template <typename... Args>                                                                                        \
    void Name(const std::exception_ptr& exception, std::string_view messageTemplate, const Args&... args) {            \
        Log(Level, EventId{}, MakeTemplateState(messageTemplate, args...), exception);                                 \
    }

    CORVELLA_LOGGER_LEVEL_HELPERS(LogTrace, LogLevel::Trace)
    CORVELLA_LOGGER_LEVEL_HELPERS(LogDebug, LogLevel::Debug)
    CORVELLA_LOGGER_LEVEL_HELPERS(LogInformation, LogLevel::Information)
    CORVELLA_LOGGER_LEVEL_HELPERS(LogWarning, LogLevel::Warning)
    CORVELLA_LOGGER_LEVEL_HELPERS(LogError, LogLevel::Error)
    CORVELLA_LOGGER_LEVEL_HELPERS(LogCritical, LogLevel::Critical)
#undef CORVELLA_LOGGER_LEVEL_HELPERS
};

} // namespace Corvella::Logging
