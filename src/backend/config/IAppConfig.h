#pragma once

// The application's deployment settings, chosen at build time: environment tags and the base addresses of
// the services, the content server and the cloud databases. The application root serves them; the backend
// and the features read them through this interface only.

#include <string>

namespace Corvella {

class IAppConfig {
public:
    virtual ~IAppConfig() = default;

    // Optional suffix of the content version for a user group.
    virtual std::string UserTag() const = 0;
    // The content version of this build ("" when the build does not set one).
    virtual std::string VersionTag() const = 0;
    // The content platform of this build ("" when the build does not set one).
    virtual std::string PlatformTag() const = 0;
    virtual std::string WordDefinitionsUrl() const = 0;
    // Base address of the content server.
    virtual std::string AssetsUrl() const = 0;
    virtual std::string CredentialsUrl() const = 0;
    // Base address of the service API.
    virtual std::string ServicesUrl() const = 0;
    virtual std::string FirebaseUsersDatabaseUrl() const = 0;
    // A format with "{0}" for the shard index.
    virtual std::string FirebaseUsersShardDatabaseUrl() const = 0;
    virtual std::string FirebaseGiftsDatabaseUrl() const = 0;
    virtual std::string FirebaseInternalDatabaseUrl() const = 0;
};

} // namespace Corvella
