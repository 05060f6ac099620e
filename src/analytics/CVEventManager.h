#pragma once

// The game's event manager, handed to every part of the game as its analytics provider. An event is written
// to the log when logging is on (the line "Analytics <name> <name=value>..." at debug level, in the "Analytics"
// category) and handed to the analytics implementation (the cloud backend's analytics) when sending is on; a
// failure of the implementation is logged, never thrown to the caller. Main thread only.
//
//   auto events = std::make_shared<CVEventManager>(nullptr, loggerFactory, true, false);   // the log only

#include "analytics/IAnalyticsProvider.h"

#include "framework/logging/ILogger.h"
#include "framework/logging/ILoggerFactory.h"

#include <memory>
#include <string>
#include <vector>

namespace Corvella::Analytics {

class CVEventManager final : public IAnalyticsProvider {
public:
    static constexpr const char* TagName = "Analytics";

    // ArgumentNullException "loggerFactory". The implementation may be absent (nothing is sent).
    CVEventManager(std::shared_ptr<IAnalyticsProvider> analyticsImpl,
                   std::shared_ptr<Logging::ILoggerFactory> loggerFactory, bool logEvents, bool sendEvents);

    void LogEvent(const std::string& eventName, const std::vector<AnalyticsParameter>& parameters) override;

    // The sign-in of the cloud backend is known from now on (the user ids of later events come from it).
    void Initialize();
    bool IsInitialized() const noexcept { return initialized_; }
    bool LogsEvents() const noexcept { return logEvents_; }
    bool SendsEvents() const noexcept { return sendEvents_; }

private:
    std::shared_ptr<IAnalyticsProvider> analyticsImpl_;
    std::shared_ptr<Logging::ILogger> logger_;
    bool logEvents_;
    bool sendEvents_;
    bool initialized_ = false;
};

} // namespace Corvella::Analytics
