#pragma once

// The product's analytics helpers: common parameters added to an event builder (each returns the builder for
// chaining) and the application error event.
//
//   Tillora::AnalyticsExtensions::AddTimer(builder, elapsed).Send();
//   Tillora::AnalyticsExtensions::LogErrorEvent(provider, 404, "level pack missing");

#include "analytics/AnalyticsEventBuilder.h"
#include "analytics/IAnalyticsProvider.h"

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

namespace Corvella::Tillora {

struct AnalyticsExtensions {
    static constexpr std::string_view AppErrorsEvent = "app_errors";

    // "timer" = the whole seconds of a positive duration (fraction dropped); nothing otherwise.
    static Analytics::AnalyticsEventBuilder& AddTimer(Analytics::AnalyticsEventBuilder& builder,
                                                      std::chrono::nanoseconds timer);
    // Sends "app_errors" with "code" and "message".
    static void LogErrorEvent(Analytics::IAnalyticsProvider& provider, std::int32_t errorCode,
                              const std::string& message);
};

} // namespace Corvella::Tillora
