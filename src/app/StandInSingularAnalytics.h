#pragma once

// The attribution provider while the game has no attribution SDK: each call writes one line to its log
// ("Singular" at Information) and goes nowhere else.
//   "LogPurchaseEvent purchase_successful com.pellimoremp.5 [transaction_id=t-3] restored=False price_usd=4.99"
//   "LogEvent first_purchase [first_purchace_price=4.99]"

#include "analytics/ISingularAnalyticsImpl.h"

#include "framework/logging/ILogger.h"

#include <memory>
#include <string>
#include <vector>

namespace Corvella::App {

class StandInSingularAnalytics final : public Analytics::ISingularAnalyticsImpl {
public:
    static constexpr const char* LoggerCategory = "Singular";

    // ArgumentNullException "logger".
    explicit StandInSingularAnalytics(std::shared_ptr<Logging::ILogger> logger);

    using Analytics::IAnalyticsEventLogger::LogEvent;
    void LogEvent(const Analytics::AnalyticsEvent& eventData) override;
    // User properties go nowhere.
    void SetUserPropertyValue(const Analytics::AnalyticsEventParameter&) override {}
    void LogPurchaseEvent(const std::string& eventName, const Analytics::SingularPurchaseProduct& product,
                          const OrderedMap<std::string, std::string>& attributes, bool isRestored,
                          const std::string& priceUsd) override;

private:
    std::shared_ptr<Logging::ILogger> logger_;
};

} // namespace Corvella::App
