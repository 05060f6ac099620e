#include "analytics/product/TilloraAnalyticsExtensions.h"

namespace Corvella::Tillora {

Analytics::AnalyticsEventBuilder& AnalyticsExtensions::AddTimer(Analytics::AnalyticsEventBuilder& builder,
                                                                std::chrono::nanoseconds timer) {
    if (timer > std::chrono::nanoseconds::zero()) {
        const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(timer).count();
        builder.AddParameter("timer", static_cast<std::int64_t>(seconds));
    }
    return builder;
}

void AnalyticsExtensions::LogErrorEvent(Analytics::IAnalyticsProvider& provider, std::int32_t errorCode,
                                        const std::string& message) {
    Analytics::AnalyticsEventBuilder builder(provider, std::string(AppErrorsEvent));
    builder.AddParameter("code", errorCode).AddParameter("message", message);
    builder.Send();
}

} // namespace Corvella::Tillora
