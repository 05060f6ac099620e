#pragma once

// Builds one structured entry with typed properties, then logs it once:
//
//   if (logger->IsEnabled(LogLevel::Information)) {
//       auto builder = LoggerExtensions::GetStateBuilder(*logger, text);
//       builder.AddProperty("level", 12);
//       builder.Log(LogLevel::Information, nullptr);
//   }
//
// The builder is move-only and spent after Log: a second Log fails with InvalidOperationException
// "The builder is unusable." Properties reach targets only when the factory captures properties.

#include "framework/logging/ILogger.h"
#include "framework/logging/LoggerState.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

namespace Corvella::Logging {

class LoggerStateBuilder {
public:
    explicit LoggerStateBuilder(ILogger& logger);
    LoggerStateBuilder(LoggerStateBuilder&&) noexcept = default;
    LoggerStateBuilder& operator=(LoggerStateBuilder&&) noexcept = default;
    ~LoggerStateBuilder();

    LoggerStateBuilder& SetMessage(std::string_view message);
    LoggerStateBuilder& AddProperty(std::string_view name, bool value);
    LoggerStateBuilder& AddProperty(std::string_view name, std::int32_t value);
    LoggerStateBuilder& AddProperty(std::string_view name, std::optional<std::int64_t> value);
    LoggerStateBuilder& AddProperty(std::string_view name, double value);
    LoggerStateBuilder& AddProperty(std::string_view name, std::chrono::nanoseconds value);
    LoggerStateBuilder& AddProperty(std::string_view name, std::string_view value);
    LoggerStateBuilder& AddProperty(std::string_view name, const char* value);
    // Any other loggable value, kept as its text.
    template <typename T> LoggerStateBuilder& AddProperty(std::string_view name, const T& value) {
        return AddValue(name, ToLogValue(MakeLogArg(value)));
    }

    void Log(LogLevel level, EventId eventId, const std::exception_ptr& exception);
    void Log(LogLevel level, const std::exception_ptr& exception) { Log(level, EventId{}, exception); }

    bool IsSpent() const noexcept { return state_ == nullptr; }

private:
    LoggerStateBuilder& AddValue(std::string_view name, LogValue value);
    LoggerState& State();

    ILogger* logger_;
    std::unique_ptr<LoggerState> state_;
};

} // namespace Corvella::Logging
