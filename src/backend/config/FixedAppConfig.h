/*
 * Serves each configuration value from a struct that the owner can fill at construction or change
 * later. The getters read the struct when called, so a change shows at the next call, while
 * strings handed out earlier keep their old text.
 */
#pragma once

// An IAppConfig over plain values: the stand-in of tests and of the headless game until the application's
// own configuration asset serves them. Every value is empty unless set.
//
//   FixedAppConfig config;
//   config.Values.AssetsUrl = "http://127.0.0.1:8080/";
//   config.Values.VersionTag = "1.40";

#include "backend/config/IAppConfig.h"

namespace Corvella {

class FixedAppConfig final : public IAppConfig {
public:
    // Each field backs the getter of the same name, so a new field needs a getter too.
    struct Settings {
        std::string UserTag;
        std::string VersionTag;
        std::string PlatformTag;
        std::string WordDefinitionsUrl;
        std::string AssetsUrl;
        std::string CredentialsUrl;
        std::string ServicesUrl;
        std::string FirebaseUsersDatabaseUrl;
        std::string FirebaseUsersShardDatabaseUrl;
        std::string FirebaseGiftsDatabaseUrl;
        std::string FirebaseInternalDatabaseUrl;
    };

    FixedAppConfig() = default;
    // Explicit, so that a Settings value doesn't turn into a configuration unnoticed.
    explicit FixedAppConfig(Settings values) : Values(std::move(values)) {}

    // The getters return copies, so a result stays valid after Values changes or the configuration
    // is gone.
    std::string UserTag() const override { return Values.UserTag; }
    std::string VersionTag() const override { return Values.VersionTag; }
    std::string PlatformTag() const override { return Values.PlatformTag; }
    std::string WordDefinitionsUrl() const override { return Values.WordDefinitionsUrl; }
    std::string AssetsUrl() const override { return Values.AssetsUrl; }
    std::string CredentialsUrl() const override { return Values.CredentialsUrl; }
    std::string ServicesUrl() const override { return Values.ServicesUrl; }
    std::string FirebaseUsersDatabaseUrl() const override { return Values.FirebaseUsersDatabaseUrl; }
    std::string FirebaseUsersShardDatabaseUrl() const override { return Values.FirebaseUsersShardDatabaseUrl; }
    std::string FirebaseGiftsDatabaseUrl() const override { return Values.FirebaseGiftsDatabaseUrl; }
    std::string FirebaseInternalDatabaseUrl() const override { return Values.FirebaseInternalDatabaseUrl; }

    // Public so that single values can be set in place. There is no lock, so it must not be
    // changed while another thread calls a getter.
    Settings Values;
};

} // namespace Corvella
