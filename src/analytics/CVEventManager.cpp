#include "analytics/CVEventManager.h"

#include "framework/core/Exceptions.h"

namespace Corvella::Analytics {

CVEventManager::CVEventManager(std::shared_ptr<IAnalyticsProvider> analyticsImpl,
                               std::shared_ptr<Logging::ILoggerFactory> loggerFactory, bool logEvents, bool sendEvents)
    : analyticsImpl_(std::move(analyticsImpl)), logEvents_(logEvents), sendEvents_(sendEvents) {
    if (!loggerFactory) {
        throw ArgumentNullException("loggerFactory");
    }
    logger_ = loggerFactory->CreateLogger(TagName);
}

void CVEventManager::LogEvent(const std::string& eventName, const std::vector<AnalyticsParameter>& parameters) {
    if (logEvents_) {
        std::string text;
        for (const auto& parameter : parameters) {
            text += ' ';
            text += parameter.ToString();
        }
        logger_->LogDebug("Analytics {EventName}{Parameters}", eventName, text);
    }
    if (!sendEvents_ || !analyticsImpl_) {
        return;
    }
    try {
        analyticsImpl_->LogEvent(eventName, parameters);
    } catch (...) {
        logger_->LogError(std::current_exception(), "Analytics event {EventName} was not sent", eventName);
    }
}

void CVEventManager::Initialize() {
    initialized_ = true;
}

} // namespace Corvella::Analytics
