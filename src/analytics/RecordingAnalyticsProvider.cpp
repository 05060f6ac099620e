/*
 * Appends what it is given to two lists under one mutex and hands out copies or text forms of
 * them. Events and user properties are kept apart, so the order between an event and a property is
 * not recorded.
 */
#include "analytics/RecordingAnalyticsProvider.h"

namespace Corvella::Analytics {

std::string RecordedAnalyticsEvent::ToString() const {
    std::string text = Name + "(";
    for (std::size_t i = 0; i < Parameters.size(); ++i) {
        if (i > 0) {
            text += ", ";
        }
        text += Parameters[i].Name();
        text += '=';
        Parameters[i].AppendTo(text);
    }
    return text + ")";
}

void RecordingAnalyticsProvider::LogEvent(const AnalyticsEvent& eventData) {
    // The record is built before the lock is taken, so copying the parameters does not hold up
    // other threads.
    RecordedAnalyticsEvent recorded{
        eventData.Name(), std::vector<AnalyticsParameter>(eventData.Parameters().begin(), eventData.Parameters().end()),
        eventData.Xguid(), eventData.Timestamp()};
    std::lock_guard lock(mutex_);
    events_.push_back(std::move(recorded));
}

// Returns a copy, which a later LogEvent or Clear does not change.
std::vector<RecordedAnalyticsEvent> RecordingAnalyticsProvider::Events() const {
    std::lock_guard lock(mutex_);
    return events_;
}

std::vector<std::string> RecordingAnalyticsProvider::EventTexts() const {
    // The mutex is not recursive, so this walks the list itself; calling Events() with the lock
    // held would deadlock.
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

void RecordingAnalyticsProvider::SetUserPropertyValue(const AnalyticsEventParameter& property) {
    std::string text = property.Name() + "=";
    if (property.ValueType() == AnalyticsEventParameter::ValueTypes::String && !property.Text()) {
        text += "<none>";
    } else {
        property.AppendTo(text);
    }
    std::lock_guard lock(mutex_);
    userProperties_.push_back(std::move(text));
}

std::vector<std::string> RecordingAnalyticsProvider::UserPropertyTexts() const {
    std::lock_guard lock(mutex_);
    return userProperties_;
}

void RecordingAnalyticsProvider::Clear() {
    // One lock covers both lists, so nothing recorded by another thread falls between the two
    // clears.
    std::lock_guard lock(mutex_);
    events_.clear();
    userProperties_.clear();
}

} // namespace Corvella::Analytics
