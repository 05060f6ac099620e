/*
 * Turns analytics events and purchases into single log lines. Both methods flatten their
 * parameters or attributes to name=value items and let Listed join them.
 */
#include "app/StandInSingularAnalytics.h"

#include "framework/core/Exceptions.h"

#include <cstddef>
#include <utility>

namespace Corvella::App {

namespace {

// The separator goes before each item but the first: "a=1" and "b=2" give "[a=1, b=2]", and an
// empty list gives "[]".
std::string Listed(const std::vector<std::string>& items) {
    std::string text = "[";
    for (std::size_t index = 0; index < items.size(); ++index) {
        text += (index == 0 ? "" : ", ") + items[index];
    }
    return text + "]";
}

} // namespace

StandInSingularAnalytics::StandInSingularAnalytics(std::shared_ptr<Logging::ILogger> logger)
    : logger_(std::move(logger)) {
    // The log is the only output here, so a missing logger is refused and not replaced; the
    // methods below use it unchecked.
    if (!logger_) {
        throw ArgumentNullException("logger");
    }
}

void StandInSingularAnalytics::LogEvent(const Analytics::AnalyticsEvent& eventData) {
    std::vector<std::string> items;
    items.reserve(eventData.Parameters().size());
    for (const auto& parameter : eventData.Parameters()) {
        items.push_back(parameter.Name() + "=" + parameter.ToString());
    }
    logger_->LogInformation("LogEvent {Event} {Parameters}", eventData.Name(), Listed(items));
}

void StandInSingularAnalytics::LogPurchaseEvent(const std::string& eventName,
                                                const Analytics::SingularPurchaseProduct& product,
                                                const OrderedMap<std::string, std::string>& attributes, bool isRestored,
                                                const std::string& priceUsd) {
    std::vector<std::string> items;
    // The items follow the map's own iteration order.
    for (const auto& [key, value] : attributes) {
        items.push_back(key + "=" + value);
    }
    // The price is logged as the text it came in, without conversion.
    logger_->LogInformation("LogPurchaseEvent {Event} {Product} {Attributes} restored={Restored} price_usd={Price}",
                            eventName, product.ProductId, Listed(items), isRestored ? "True" : "False", priceUsd);
}

} // namespace Corvella::App
