/*
 * Turns log entries that carry an exception into a text line followed by the exception itself,
 * both sent to the crash-reporting API.
 */
#include "framework/logging/CrashlyticsLoggerTarget.h"

#include "framework/core/Exceptions.h"

#include <string>

namespace Corvella::Logging {

CrashlyticsLoggerTarget::CrashlyticsLoggerTarget(std::shared_ptr<ICrashlyticsApi> api) : api_(std::move(api)) {
    if (!api_) {
        throw ArgumentNullException("api");
    }
}

void CrashlyticsLoggerTarget::Log(LoggerMessage& message) {
    if (!disposed_.load() && IsEnabled(message.Level()) && message.Exception()) {
        try {
            // The buffer is kept per thread, so its capacity is reused between entries. Category
            // "Net" with message "timeout" gives "[Net] timeout".
            thread_local std::string text;
            text.clear();
            if (!message.Category().empty()) {
                text += '[';
                text += message.Category();
                text += ']';
                if (!message.Message().empty()) {
                    text += ' ';
                    text += message.Message();
                }
            } else {
                text += message.Message();
            }
            if (!text.empty()) {
                api_->Log(text);
            }
            api_->LogException(message.Exception());
        } catch (...) {
        }
    }
    // Reached on each path, including skipped entries and swallowed failures, since this target
    // has to give the message back exactly once.
    message.Release();
}

LoggerFactoryBuilder&
LoggerFactoryBuilderExtensions::AddCrashlyticsTarget(LoggerFactoryBuilder& builder,
                                                     std::shared_ptr<ICrashlyticsApi> crashlyticsApi) {
    return builder.AddTarget(std::make_shared<CrashlyticsLoggerTarget>(std::move(crashlyticsApi)));
}

} // namespace Corvella::Logging
