/*
 * Hands finished texts to a logger through a small log state that appends them unchanged. The two
 * methods that take a context add a fallback: if getting the logger or writing to it throws, the
 * error they were asked to log is reported, not the one from the logging.
 */
#include "framework/states/StateLogging.h"

#include "framework/core/UnobservedErrors.h"
#include "framework/logging/LoggerExtensions.h"

namespace Corvella::States {

namespace {

class TextLogState final : public Logging::ILogState {
public:
    explicit TextLogState(std::string_view text) : text_(text) {}
    void FormatMessage(std::string& out, const std::exception_ptr&) const override { out.append(text_); }

private:
    // A view, not a copy: the caller's text has to stay alive until the Log call has formatted it.
    std::string_view text_;
};

} // namespace

void StateLogging::Write(Logging::ILogger& logger, Logging::LogLevel level, std::string_view text,
                         const std::exception_ptr& exception) {
    logger.Log(level, Logging::EventId{}, TextLogState(text), exception);
}

void StateLogging::LogException(IInitializeContext& context, const std::exception_ptr& exception) noexcept {
    try {
        LoggerExtensions::LogException(*context.Logger(), exception);
    } catch (...) {
        UnobservedErrors::Report(exception);
    }
}

void StateLogging::LogError(IInitializeContext& context, const std::exception_ptr& exception,
                            std::string_view text) noexcept {
    try {
        Write(*context.Logger(), Logging::LogLevel::Error, text, exception);
    } catch (...) {
        UnobservedErrors::Report(exception);
    }
}

} // namespace Corvella::States
