/*
 * Keeps the latest settings and a growing list of events in memory, all behind one mutex. Setters
 * overwrite or merge into that state, and getters return copies, so a caller can go through a
 * result while other threads keep logging. None of the settings filters or changes the events.
 */
#include "platform/cloud/CloudAnalytics.h"

namespace Corvella::Cloud {

void CloudAnalytics::SetAnalyticsCollectionEnabled(bool enabled) {
    std::lock_guard lock(mutex_);
    collectionEnabled_ = enabled;
}

void CloudAnalytics::SetSessionTimeoutDuration(std::chrono::milliseconds timeout) {
    std::lock_guard lock(mutex_);
    sessionTimeout_ = timeout;
}

void CloudAnalytics::SetUserId(std::optional<std::string> userId) {
    std::lock_guard lock(mutex_);
    userId_ = std::move(userId);
}

void CloudAnalytics::SetUserProperty(const std::string& name, std::optional<std::string> value) {
    std::lock_guard lock(mutex_);
    if (value) {
        userProperties_[name] = std::move(*value);
    } else {
        // Erasing a name that was never set does nothing.
        userProperties_.erase(name);
    }
}

void CloudAnalytics::SetConsent(const std::map<ConsentType, ConsentStatus>& consent) {
    std::lock_guard lock(mutex_);
    // Merges instead of replacing: granting AdStorage and later denying AdUserData in a second
    // call leaves both entries.
    for (const auto& [type, status] : consent) {
        consent_[type] = status;
    }
}

void CloudAnalytics::LogEvent(const std::string& name, std::span<const AnalyticsEventParameter> parameters) {
    std::lock_guard lock(mutex_);
    // The span does not own its elements, so they are copied; the caller's array may go away after
    // the call.
    events_.push_back({name, {parameters.begin(), parameters.end()}});
}

std::optional<bool> CloudAnalytics::CollectionEnabled() const {
    std::lock_guard lock(mutex_);
    // None until the first set, which differs from a stored false.
    return collectionEnabled_;
}

std::optional<std::chrono::milliseconds> CloudAnalytics::SessionTimeout() const {
    std::lock_guard lock(mutex_);
    return sessionTimeout_;
}

std::optional<std::string> CloudAnalytics::UserId() const {
    std::lock_guard lock(mutex_);
    return userId_;
}

std::map<std::string, std::string> CloudAnalytics::UserProperties() const {
    std::lock_guard lock(mutex_);
    return userProperties_;
}

std::map<ConsentType, ConsentStatus> CloudAnalytics::Consent() const {
    std::lock_guard lock(mutex_);
    return consent_;
}

std::vector<LoggedAnalyticsEvent> CloudAnalytics::Events() const {
    std::lock_guard lock(mutex_);
    return events_;
}

void CloudAnalytics::ClearEvents() {
    std::lock_guard lock(mutex_);
    // Only the events go; settings, user properties and consent stay.
    events_.clear();
}

} // namespace Corvella::Cloud
