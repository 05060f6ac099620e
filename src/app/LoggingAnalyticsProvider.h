#pragma once

// The headless game's analytics sink: every event goes to the log at debug level, nowhere else.

#include "analytics/IAnalyticsProvider.h"
#include "framework/logging/ILogger.h"

#include <memory>

namespace Corvella::App {

class LoggingAnalyticsProvider final : public Analytics::IAnalyticsProvider {
public:
    explicit LoggingAnalyticsProvider(std::shared_ptr<Logging::ILogger> logger) : logger_(std::move(logger)) {}

    void LogEvent(const std::string& eventName, const std::vector<Analytics::AnalyticsParameter>& parameters) override {
        std::string text;
        for (const auto& parameter : parameters) {
            text += ' ';
            text += parameter.ToString();
        }
        logger_->LogDebug("Analytics {EventName}{Parameters}", eventName, text);
    }

private:
    std::shared_ptr<Logging::ILogger> logger_;
};

} // namespace Corvella::App
