#pragma once

// The remote-configuration values the cloud client reads, each with its default already applied. The typed
// getters live above this layer; the application hands the client an adapter over them. Values are read
// when used.

#include <string>

namespace Corvella::Cloud {

class ICloudConfig {
public:
    virtual ~ICloudConfig() = default;
    // "user_profile_database_url": the user-profile shard address, a format with "{0}" for the shard.
    virtual std::string UserProfileDatabaseUrl() const = 0;
    // "analytics_blacklist": comma-separated names of events never forwarded.
    virtual std::string AnalyticsBlacklist() const = 0;
    // "inbox_messages_service_enabled" (default false).
    virtual bool InboxMessagesServiceEnabled() const = 0;
};

} // namespace Corvella::Cloud
