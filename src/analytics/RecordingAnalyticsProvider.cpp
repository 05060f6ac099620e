#include "analytics/RecordingAnalyticsProvider.h"

namespace Corvella::Analytics {

std::string RecordedAnalyticsEvent::ToString() const {
    std::string text = Name + "(";
    for (std::size_t i = 0; i < Parameters.size(); ++i) {
        if (i > 0) {
            text += ", ";
        }
        text += Parameters[i].ToString();
    }
    return text + ")";
}

void RecordingAnalyticsProvider::LogEvent(const std::string& eventName,
                                          const std::vector<AnalyticsParameter>& parameters) {
    std::lock_guard lock(mutex_);
    events_.push_back(RecordedAnalyticsEvent{eventName, parameters});
}

std::vector<RecordedAnalyticsEvent> RecordingAnalyticsProvider::Events() const {
    std::lock_guard lock(mutex_);
    return events_;
}

std::vector<std::string> RecordingAnalyticsProvider::EventTexts() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> texts;
    texts.reserve(events_.size());
    for (const auto& event : events_) {
        texts.push_back(event.ToString());
    }
    return texts;
}

std::vector<std::string> RecordingAnalyticsProvider::EventNames() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> names;
    names.reserve(events_.size());
    for (const auto& event : events_) {
        names.push_back(event.Name);
    }
    return names;
}

void RecordingAnalyticsProvider::SetUserId(const std::optional<std::string>& userId) {
    SetUserProperty("uid", userId);
}

void RecordingAnalyticsProvider::SetUserProperty(const std::string& name, const std::optional<std::string>& value) {
    std::lock_guard lock(mutex_);
    userProperties_.push_back(name + "=" + value.value_or("<none>"));
}

std::vector<std::string> RecordingAnalyticsProvider::UserPropertyTexts() const {
    std::lock_guard lock(mutex_);
    return userProperties_;
}

void RecordingAnalyticsProvider::Clear() {
    std::lock_guard lock(mutex_);
    events_.clear();
    userProperties_.clear();
}

} // namespace Corvella::Analytics
