#include "analytics/AnalyticsEventBuilder.h"

#include "framework/core/Exceptions.h"

#include <bit>
#include <utility>

namespace Corvella::Analytics {

namespace {

constexpr const char* AddAfterSendMessage = "Cannot add event parameters after Send() has been called.";
constexpr const char* SecondSendMessage = "Send() can only be called once";

using ValueTypes = AnalyticsEventParameter::ValueTypes;

} // namespace

void AnalyticsEventParameterList::Add(const AnalyticsEventParameter& parameter, std::int32_t version) {
    AddInPlace(version, [&](AnalyticsEventParameter& slot) { slot = parameter; });
}

AnalyticsEventParameter& AnalyticsEventParameterList::NextSlot(std::int32_t version) {
    if (version != Version()) {
        throw InvalidOperationException(AddAfterSendMessage);
    }
    if (count_ == params_.size()) {
        params_.resize(params_.empty() ? InitialCapacity : params_.size() * 2);
    }
    return params_[count_];
}

bool AnalyticsEventParameterList::PoolPolicy::Return(AnalyticsEventParameterList& list) {
    list.count_ = 0;
    list.version_.fetch_add(1, std::memory_order_relaxed);
    return true;
}

AnalyticsEventParameterPool& AnalyticsEventBuilder::Pool() {
    // Never destroyed: a thread may still send while the process ends.
    static auto* pool = new AnalyticsEventParameterPool(std::make_shared<AnalyticsEventParameterList::PoolPolicy>());
    return *pool;
}

AnalyticsEventBuilder::AnalyticsEventBuilder(IAnalyticsEventLogger& analytics, std::string_view eventName)
    : analytics_(&analytics), eventParams_(Pool().Get()), version_(eventParams_->Version()) {
    eventParams_->SetName(eventName);
}

AnalyticsEventParameterList& AnalyticsEventBuilder::List() const {
    // The builder that sent gave its list back; its copies still hold it, with another version.
    if (!eventParams_ || eventParams_->Version() != version_) {
        throw InvalidOperationException(AddAfterSendMessage);
    }
    return *eventParams_;
}

const std::string& AnalyticsEventBuilder::EventName() const {
    return List().Name();
}

AnalyticsEventBuilder& AnalyticsEventBuilder::AddText(std::string_view name, std::string_view text) {
    List().AddInPlace(version_, [&](AnalyticsEventParameter& slot) { slot.AssignText(name, text); });
    return *this;
}

AnalyticsEventBuilder& AnalyticsEventBuilder::AddValue(std::string_view name, ValueTypes type, std::int64_t value) {
    List().AddInPlace(version_, [&](AnalyticsEventParameter& slot) { slot.Assign(name, type, value); });
    return *this;
}

AnalyticsEventBuilder& AnalyticsEventBuilder::AddParameter(std::string_view name, const std::string& value) {
    return AddText(name, value);
}

AnalyticsEventBuilder& AnalyticsEventBuilder::AddParameter(std::string_view name, std::string_view value) {
    return AddText(name, value);
}

AnalyticsEventBuilder& AnalyticsEventBuilder::AddParameter(std::string_view name, const char* value) {
    if (value == nullptr) {
        // A stale builder fails even for a value it would skip.
        List();
        return *this;
    }
    return AddText(name, value);
}

AnalyticsEventBuilder& AnalyticsEventBuilder::AddParameter(std::string_view name,
                                                           const std::optional<std::string>& value) {
    return value ? AddText(name, *value) : AddParameter(name, static_cast<const char*>(nullptr));
}

AnalyticsEventBuilder& AnalyticsEventBuilder::AddParameter(std::string_view name, bool value) {
    return AddValue(name, ValueTypes::Boolean, value ? 1 : 0);
}

AnalyticsEventBuilder& AnalyticsEventBuilder::AddParameter(std::string_view name, std::optional<bool> value) {
    return value ? AddParameter(name, *value) : AddParameter(name, static_cast<const char*>(nullptr));
}

AnalyticsEventBuilder& AnalyticsEventBuilder::AddParameter(std::string_view name, std::int32_t value) {
    return AddValue(name, ValueTypes::Integer, value);
}

AnalyticsEventBuilder& AnalyticsEventBuilder::AddParameter(std::string_view name, std::optional<std::int32_t> value) {
    return value ? AddParameter(name, *value) : AddParameter(name, static_cast<const char*>(nullptr));
}

AnalyticsEventBuilder& AnalyticsEventBuilder::AddParameter(std::string_view name, std::int64_t value) {
    return AddValue(name, ValueTypes::Integer, value);
}

AnalyticsEventBuilder& AnalyticsEventBuilder::AddParameter(std::string_view name, float value) {
    return AddParameter(name, static_cast<double>(value));
}

AnalyticsEventBuilder& AnalyticsEventBuilder::AddParameter(std::string_view name, double value) {
    return AddValue(name, ValueTypes::Float, std::bit_cast<std::int64_t>(value));
}

AnalyticsEventBuilder& AnalyticsEventBuilder::AddParameter(std::string_view name, std::optional<double> value) {
    return value ? AddParameter(name, *value) : AddParameter(name, static_cast<const char*>(nullptr));
}

AnalyticsEventBuilder& AnalyticsEventBuilder::AddParameter(std::string_view name, std::chrono::nanoseconds value) {
    return AddValue(name, ValueTypes::Integer, std::chrono::duration_cast<std::chrono::seconds>(value).count());
}

AnalyticsEventBuilder& AnalyticsEventBuilder::AddParameter(std::string_view name, UtcTime value) {
    // duration_cast cuts toward zero: a time before the epoch (the minimum date too) gives 0 or less.
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(value.time_since_epoch()).count();
    if (seconds <= 0) {
        List();
        return *this;
    }
    return AddValue(name, ValueTypes::Integer, static_cast<std::int64_t>(seconds));
}

AnalyticsEventBuilder& AnalyticsEventBuilder::AddParameter(std::string_view name, std::optional<UtcTime> value) {
    return value ? AddParameter(name, *value) : AddParameter(name, static_cast<const char*>(nullptr));
}

void AnalyticsEventBuilder::Send() {
    if (!eventParams_ || eventParams_->Version() != version_) {
        throw InvalidOperationException(SecondSendMessage);
    }
    // This builder is stale from here on; its copies once the list's version rises.
    std::shared_ptr<AnalyticsEventParameterList> list = std::move(eventParams_);
    struct ReturnOnExit {
        std::shared_ptr<AnalyticsEventParameterList>& list;
        ~ReturnOnExit() { Pool().Return(std::move(list)); }
    } giveBack{list};
    const AnalyticsEvent eventData(list->Name(), list->Span());
    analytics_->LogEvent(eventData);
}

void AnalyticsExtensions::LogEvent(IAnalyticsProvider& eventManager, const std::string& eventName) {
    eventManager.LogEvent(AnalyticsEvent(eventName, {}));
}

void AnalyticsExtensions::SetUserId(IAnalyticsProvider& eventManager, const std::optional<std::string>& userId) {
    eventManager.SetUserProperty("uid", userId);
}

std::string AnalyticsExtensions::GetParametersAsString(const AnalyticsEvent& eventData) {
    std::string text = "[";
    bool first = true;
    for (const AnalyticsEventParameter& parameter : eventData.Parameters()) {
        if (!first) {
            text += ", ";
        }
        first = false;
        text += parameter.Name();
        text += '=';
        parameter.AppendTo(text);
    }
    return text + "]";
}

} // namespace Corvella::Analytics
