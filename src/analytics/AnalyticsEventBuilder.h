#pragma once

#include "analytics/AnalyticsParameter.h"
#include "analytics/IAnalyticsProvider.h"

#include "framework/core/Clock.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Corvella::Analytics {

// Builds one event and sends it once:
//
//   AnalyticsExtensions::GetEventBuilder(provider, "level_started")
//       .AddParameter("level_config_id", 12)
//       .AddParameter("level_id", levelId)
//       .Send();
//
// The parameter list is taken from a shared pool and goes back to it when the event is sent or the builder is
// dropped. Move-only.
class AnalyticsEventBuilder {
public:
    AnalyticsEventBuilder(IAnalyticsProvider& provider, std::string eventName);
    AnalyticsEventBuilder(AnalyticsEventBuilder&& other) noexcept;
    AnalyticsEventBuilder& operator=(AnalyticsEventBuilder&&) = delete;
    AnalyticsEventBuilder(const AnalyticsEventBuilder&) = delete;
    AnalyticsEventBuilder& operator=(const AnalyticsEventBuilder&) = delete;
    ~AnalyticsEventBuilder();

    const std::string& EventName() const { return eventName_; }

    // Texts: a missing text (nullptr, an empty optional) is not added; an empty text is.
    AnalyticsEventBuilder& AddParameter(std::string_view name, const std::optional<std::string>& value);
    AnalyticsEventBuilder& AddParameter(std::string_view name, const std::string& value);
    AnalyticsEventBuilder& AddParameter(std::string_view name, std::string_view value);
    AnalyticsEventBuilder& AddParameter(std::string_view name, const char* value);
    AnalyticsEventBuilder& AddParameter(std::string_view name, bool value);
    AnalyticsEventBuilder& AddParameter(std::string_view name, std::int32_t value);
    AnalyticsEventBuilder& AddParameter(std::string_view name, std::int64_t value);
    // Not added without a value.
    AnalyticsEventBuilder& AddParameter(std::string_view name, std::optional<std::int32_t> value);
    AnalyticsEventBuilder& AddParameter(std::string_view name, std::optional<double> value);
    // Numbers: a float goes out as the double its shortest decimal text reads as (0.1f as 0.1, not
    // 0.100000001490116).
    AnalyticsEventBuilder& AddParameter(std::string_view name, float value);
    AnalyticsEventBuilder& AddParameter(std::string_view name, double value);
    // Whole seconds, cut toward zero.
    AnalyticsEventBuilder& AddParameter(std::string_view name, std::chrono::nanoseconds value);
    // Unix seconds; not added when that is 0 or less.
    AnalyticsEventBuilder& AddParameter(std::string_view name, UtcTime value);

    // Each non-empty text as a text parameter named prefix + its running number from 1 (an empty text takes no
    // number): ("extra_params_", {"a", "", "b"}) adds extra_params_1=a and extra_params_2=b.
    AnalyticsEventBuilder& AddParameters(std::string_view prefix, std::span<const std::string> texts);
    // The same, the texts moved into the parameters (the list keeps its elements, emptied).
    AnalyticsEventBuilder& AddParameters(std::string_view prefix, std::vector<std::string>&& texts);

    // Hands the event to the provider and gives the list back to its pool. A second call fails with an
    // InvalidOperationException "Send() can only be called once"; so does adding a parameter after it.
    void Send();

private:
    AnalyticsEventBuilder& Add(std::string_view name, AnalyticsParameter::Value value);
    void ThrowIfSent() const;
    void Release();

    IAnalyticsProvider* provider_;
    std::string eventName_;
    std::unique_ptr<std::vector<AnalyticsParameter>> parameters_;
    bool sent_ = false;
};

struct AnalyticsExtensions {
    static AnalyticsEventBuilder GetEventBuilder(IAnalyticsProvider& provider, std::string eventName) {
        return AnalyticsEventBuilder(provider, std::move(eventName));
    }
};

} // namespace Corvella::Analytics
