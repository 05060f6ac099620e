/*
 * Collects the parameters of one event in a pooled list and hands them to the provider once. The
 * AddParameter overloads turn their value into a type the parameter can store, and Add is the one
 * place that appends it. Send sets sent_ and gives the list back, so every adding method checks
 * the flag before it could reach a list that is gone.
 */
#include "analytics/AnalyticsEventBuilder.h"

#include "framework/common/ListPool.h"
#include "framework/core/Exceptions.h"

#include <array>
#include <charconv>
#include <utility>

namespace Corvella::Analytics {

namespace {

using ParameterPool = ListPool<AnalyticsParameter>;

} // namespace

AnalyticsEventBuilder::AnalyticsEventBuilder(IAnalyticsProvider& provider, std::string eventName)
    : provider_(&provider), eventName_(std::move(eventName)), parameters_(ParameterPool::Get(ParameterPool::Shared())) {
}

// The source is marked as sent because its list has moved here: using it further throws instead of
// reaching through an empty pointer, and its destructor has nothing to return.
AnalyticsEventBuilder::AnalyticsEventBuilder(AnalyticsEventBuilder&& other) noexcept
    : provider_(other.provider_), eventName_(std::move(other.eventName_)), parameters_(std::move(other.parameters_)),
      sent_(std::exchange(other.sent_, true)) {}

AnalyticsEventBuilder::~AnalyticsEventBuilder() {
    Release();
}

void AnalyticsEventBuilder::Release() {
    // Both Send and the destructor come here; an empty pointer means the list has already been
    // returned or moved to another builder.
    if (parameters_) {
        ParameterPool::Shared().Return(std::move(parameters_));
    }
}

void AnalyticsEventBuilder::ThrowIfSent() const {
    if (sent_) {
        throw InvalidOperationException("Send() can only be called once");
    }
}

AnalyticsEventBuilder& AnalyticsEventBuilder::Add(std::string_view name, AnalyticsParameter::Value value) {
    ThrowIfSent();
    parameters_->push_back(AnalyticsParameter{std::string(name), std::move(value)});
    return *this;
}

AnalyticsEventBuilder& AnalyticsEventBuilder::AddParameter(std::string_view name,
                                                           const std::optional<std::string>& value) {
    // Checked here as well as in Add, because a missing value never reaches Add and a call after
    // Send would otherwise pass unnoticed.
    ThrowIfSent();
    return value ? Add(name, *value) : *this;
}

AnalyticsEventBuilder& AnalyticsEventBuilder::AddParameter(std::string_view name, const std::string& value) {
    return Add(name, value);
}

AnalyticsEventBuilder& AnalyticsEventBuilder::AddParameter(std::string_view name, std::string_view value) {
    return Add(name, std::string(value));
}

AnalyticsEventBuilder& AnalyticsEventBuilder::AddParameter(std::string_view name, const char* value) {
    ThrowIfSent();
    return value != nullptr ? Add(name, std::string(value)) : *this;
}

AnalyticsEventBuilder& AnalyticsEventBuilder::AddParameter(std::string_view name, bool value) {
    return Add(name, value);
}

AnalyticsEventBuilder& AnalyticsEventBuilder::AddParameter(std::string_view name, std::int32_t value) {
    // Widened so that 32-bit and 64-bit whole numbers are stored as the same type.
    return Add(name, static_cast<std::int64_t>(value));
}

AnalyticsEventBuilder& AnalyticsEventBuilder::AddParameter(std::string_view name, std::int64_t value) {
    return Add(name, value);
}

AnalyticsEventBuilder& AnalyticsEventBuilder::AddParameter(std::string_view name, std::optional<std::int32_t> value) {
    ThrowIfSent();
    return value ? AddParameter(name, *value) : *this;
}

AnalyticsEventBuilder& AnalyticsEventBuilder::AddParameter(std::string_view name, std::optional<double> value) {
    ThrowIfSent();
    return value ? AddParameter(name, *value) : *this;
}

AnalyticsEventBuilder& AnalyticsEventBuilder::AddParameters(std::string_view prefix,
                                                            std::span<const std::string> texts) {
    // Checked up front so that a list with no text to add also fails after Send.
    ThrowIfSent();
    std::int32_t number = 0;
    for (const std::string& text : texts) {
        if (text.empty()) {
            continue;
        }
        std::string name(prefix);
        // The number rises only for a text that is added, so the names have no gaps.
        name += std::to_string(++number);
        Add(name, text);
    }
    return *this;
}

AnalyticsEventBuilder& AnalyticsEventBuilder::AddParameters(std::string_view prefix, std::vector<std::string>&& texts) {
    ThrowIfSent();
    std::int32_t number = 0;
    for (std::string& text : texts) {
        if (text.empty()) {
            continue;
        }
        std::string name(prefix);
        name += std::to_string(++number);
        Add(name, std::move(text));
    }
    return *this;
}

// Goes through text because a direct cast keeps the float's rounding error: 0.1f would become
// 0.10000000149011612, while its shortest text "0.1" reads back as the double 0.1.
AnalyticsEventBuilder& AnalyticsEventBuilder::AddParameter(std::string_view name, float value) {
    std::array<char, 32> digits{};
    const auto written = std::to_chars(digits.data(), digits.data() + digits.size(), value);
    // The plain cast is the value that stays if the text cannot be read back, since from_chars
    // leaves its output untouched on failure.
    double widened = static_cast<double>(value);
    std::from_chars(digits.data(), written.ptr, widened);
    return Add(name, widened);
}

AnalyticsEventBuilder& AnalyticsEventBuilder::AddParameter(std::string_view name, double value) {
    return Add(name, value);
}

AnalyticsEventBuilder& AnalyticsEventBuilder::AddParameter(std::string_view name, std::chrono::nanoseconds value) {
    // 1999 ms gives 1 and -1500 ms gives -1; unlike a point in time, a zero or negative duration
    // is still added.
    return Add(name, static_cast<std::int64_t>(std::chrono::duration_cast<std::chrono::seconds>(value).count()));
}

AnalyticsEventBuilder& AnalyticsEventBuilder::AddParameter(std::string_view name, UtcTime value) {
    ThrowIfSent();
    // duration_cast cuts toward zero; a time before the epoch (including the minimum date) gives a value <= 0.
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(value.time_since_epoch()).count();
    // Half a second after the epoch is cut to 0 and therefore left out.
    return seconds > 0 ? Add(name, static_cast<std::int64_t>(seconds)) : *this;
}

void AnalyticsEventBuilder::Send() {
    ThrowIfSent();
    // Set before the provider is called, so a provider that throws still uses up the builder and
    // Send cannot be repeated.
    sent_ = true;
    // The list goes back to the pool even when the provider fails.
    struct ReleaseOnExit {
        AnalyticsEventBuilder& builder;
        ~ReleaseOnExit() { builder.Release(); }
    } release{*this};
    // The list returns to the pool as this method exits, so a reference into it must not be kept
    // past the call.
    provider_->LogEvent(eventName_, *parameters_);
}

} // namespace Corvella::Analytics
