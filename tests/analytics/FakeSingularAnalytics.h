#pragma once

// An attribution provider that keeps each call as one line, in order (also in a journal it is given, so that
// a test sees the calls among its other steps):
//   LogPurchaseEvent: "<event> <product id>/<transaction id> [key=value ...] new|restored <price>"
//   LogEvent:         "<event> [name=value ...]" (the parameters' text forms)

#include "analytics/ISingularAnalyticsImpl.h"

#include <string>
#include <vector>

namespace Corvella::Analytics::Testing {

class FakeSingularAnalytics final : public ISingularAnalyticsImpl {
public:
    explicit FakeSingularAnalytics(std::vector<std::string>* journal = nullptr) : journal_(journal) {}

    using IAnalyticsEventLogger::LogEvent;
    void LogEvent(const AnalyticsEvent& eventData) override {
        std::string line = eventData.Name();
        for (const auto& parameter : eventData.Parameters()) {
            line += " " + parameter.Name() + "=" + parameter.ToString();
        }
        Keep(line);
        events.push_back({eventData.Name(), {eventData.Parameters().begin(), eventData.Parameters().end()}});
    }
    void SetUserPropertyValue(const AnalyticsParameter&) override {}
    void LogPurchaseEvent(const std::string& eventName, const SingularPurchaseProduct& product,
                          const OrderedMap<std::string, std::string>& attributes, bool isRestored,
                          const std::string& priceUsd) override {
        std::string line = eventName + " " + product.ProductId + "/" + product.TransactionId;
        for (const auto& [key, value] : attributes) {
            line += " " + key + "=" + value;
        }
        line += (isRestored ? " restored " : " new ") + priceUsd;
        Keep(line);
    }

    struct Event {
        std::string Name;
        std::vector<AnalyticsParameter> Parameters;
    };
    std::vector<std::string> calls;
    // The LogEvent calls as they came (the parameters' kinds included).
    std::vector<Event> events;

private:
    void Keep(const std::string& line) {
        calls.push_back(line);
        if (journal_) {
            journal_->push_back(line);
        }
    }

    std::vector<std::string>* journal_;
};

} // namespace Corvella::Analytics::Testing
