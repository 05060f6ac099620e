#pragma once

// Analytics of the cloud SDK stand-in: the collection switch, session time-out, user id, user properties,
// consent by type, and events with text, integer and floating-point parameters. The stand-in records what it
// is given, in order, for tests and headless runs. Thread-safe.

#include <chrono>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

namespace Corvella::Cloud {

enum class ConsentType : std::int32_t { AdStorage = 0, AnalyticsStorage = 1, AdUserData = 2, AdPersonalization = 3 };
enum class ConsentStatus : std::int32_t { Granted = 0, Denied = 1 };

struct AnalyticsEventParameter {
    std::string Name;
    std::variant<std::string, std::int64_t, double> Value;

    bool operator==(const AnalyticsEventParameter&) const = default;
};

struct LoggedAnalyticsEvent {
    std::string Name;
    std::vector<AnalyticsEventParameter> Parameters;
};

class CloudAnalytics {
public:
    void SetAnalyticsCollectionEnabled(bool enabled);
    void SetSessionTimeoutDuration(std::chrono::milliseconds timeout);
    void SetUserId(std::optional<std::string> userId);
    // No value removes the property.
    void SetUserProperty(const std::string& name, std::optional<std::string> value);
    void SetConsent(const std::map<ConsentType, ConsentStatus>& consent);
    void LogEvent(const std::string& name, std::span<const AnalyticsEventParameter> parameters);

    std::optional<bool> CollectionEnabled() const;
    std::optional<std::chrono::milliseconds> SessionTimeout() const;
    std::optional<std::string> UserId() const;
    std::map<std::string, std::string> UserProperties() const;
    std::map<ConsentType, ConsentStatus> Consent() const;
    std::vector<LoggedAnalyticsEvent> Events() const;
    void ClearEvents();

private:
    mutable std::mutex mutex_;
    std::optional<bool> collectionEnabled_;
    std::optional<std::chrono::milliseconds> sessionTimeout_;
    std::optional<std::string> userId_;
    std::map<std::string, std::string> userProperties_;
    std::map<ConsentType, ConsentStatus> consent_;
    std::vector<LoggedAnalyticsEvent> events_;
};

} // namespace Corvella::Cloud
