#include "framework/logging/LoggerStateBuilder.h"

#include "framework/core/Exceptions.h"

namespace Corvella::Logging {

namespace {
constexpr const char* UnusableText = "The builder is unusable.";
}

LoggerStateBuilder::LoggerStateBuilder(ILogger& logger) : logger_(&logger), state_(LoggerState::Rent()) {}

LoggerStateBuilder::~LoggerStateBuilder() {
    if (state_) {
        LoggerState::Return(std::move(state_));
    }
}

LoggerState& LoggerStateBuilder::State() {
    if (!state_) {
        throw InvalidOperationException(UnusableText);
    }
    return *state_;
}

LoggerStateBuilder& LoggerStateBuilder::SetMessage(std::string_view message) {
    State().SetMessage(message);
    return *this;
}

LoggerStateBuilder& LoggerStateBuilder::AddValue(std::string_view name, LogValue value) {
    State().Add(name, std::move(value));
    return *this;
}

LoggerStateBuilder& LoggerStateBuilder::AddProperty(std::string_view name, bool value) {
    return AddValue(name, value);
}
LoggerStateBuilder& LoggerStateBuilder::AddProperty(std::string_view name, std::int32_t value) {
    return AddValue(name, static_cast<std::int64_t>(value));
}
LoggerStateBuilder& LoggerStateBuilder::AddProperty(std::string_view name, std::optional<std::int64_t> value) {
    return AddValue(name, value ? LogValue(*value) : LogValue(std::monostate{}));
}
LoggerStateBuilder& LoggerStateBuilder::AddProperty(std::string_view name, double value) {
    return AddValue(name, value);
}
LoggerStateBuilder& LoggerStateBuilder::AddProperty(std::string_view name, std::chrono::nanoseconds value) {
    return AddValue(name, value);
}
LoggerStateBuilder& LoggerStateBuilder::AddProperty(std::string_view name, std::string_view value) {
    return AddValue(name, std::string(value));
}
LoggerStateBuilder& LoggerStateBuilder::AddProperty(std::string_view name, const char* value) {
    return AddValue(name, value ? LogValue(std::string(value)) : LogValue(std::monostate{}));
}

void LoggerStateBuilder::Log(LogLevel level, EventId eventId, const std::exception_ptr& exception) {
    if (!state_) {
        throw InvalidOperationException(UnusableText);
    }
    std::unique_ptr<LoggerState> state = std::move(state_);
    try {
        logger_->Log(level, eventId, *state, exception);
    } catch (...) {
        LoggerState::Return(std::move(state));
        throw;
    }
    LoggerState::Return(std::move(state));
}

} // namespace Corvella::Logging
