#pragma once

// The build's deployment settings as an engine asset: environment tags, the content source and the base
// addresses of the services, the content server and the cloud databases. A new asset starts on the staging
// services, the staging content server and the default credential, word-definition and database addresses;
// the build overrides what it needs. The host names are deployment settings (the ".example" hosts below are
// placeholders a deployment replaces); the paths are fixed.
//
// AppConfigInfo selects the active configuration: the first enabled info asset is the process-wide one and
// its Config is AppConfig::Current().
//
//   auto config = Engine::ScriptableObject::CreateInstance<AppConfig>();
//   auto url = AppConfig::GetConfigUrl(config->AssetsUrl(), "content.zip", "1.40", "qa");
//   // <assets>/Configs/1.40-qa/content.zip

#include "backend/config/IAppConfig.h"
#include "platform/engine/ScriptableObject.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Corvella {

enum class ContentSourceId : std::int32_t { Stage = 0, Production = 1, Custom = 2 };

// The asset's fields, named as the build writes them.
struct AppConfigValues {
    static constexpr std::string_view StagingServicesUrl = "https://services-staging.tillora.example/";
    static constexpr std::string_view ProductionServicesUrl = "https://services.tillora.example/";
    static constexpr std::string_view StagingContentUrl = "https://content-staging.tillora.example/";
    static constexpr std::string_view ProductionContentUrl = "https://content.tillora.example/";
    static constexpr std::string_view DefaultCredentialsUrl =
        "https://services.tillora.example/authenticator/api/anoncredential/";
    static constexpr std::string_view DefaultWordDefinitionsUrl =
        "https://services.tillora.example/dictionary/api/define/";
    static constexpr std::string_view DefaultFirebaseUsersDatabaseUrl = "https://users.clouddb.tillora.example/";
    static constexpr std::string_view DefaultFirebaseUsersShardDatabaseUrl =
        "https://users-{0}.clouddb.tillora.example/";
    static constexpr std::string_view DefaultFirebaseGiftsDatabaseUrl = "https://gifts.clouddb.tillora.example/";
    static constexpr std::string_view DefaultFirebaseInternalDatabaseUrl = "https://internal.clouddb.tillora.example/";

    std::string tag;
    std::string userTag;
    bool overrideVersionTag = false;
    std::string versionTag;
    bool overridePlatformTag = false;
    std::string platformTag;
    ContentSourceId contentSource = ContentSourceId::Stage;
    std::string servicesUrl{StagingServicesUrl};
    std::string assetsUrl{StagingContentUrl};
    std::string credentialsUrl{DefaultCredentialsUrl};
    std::string wordDefinitionsUrl{DefaultWordDefinitionsUrl};
    std::string firebaseUsersDatabaseUrl{DefaultFirebaseUsersDatabaseUrl};
    std::string firebaseUsersShardDatabaseUrl{DefaultFirebaseUsersShardDatabaseUrl};
    std::string firebaseGiftsDatabaseUrl{DefaultFirebaseGiftsDatabaseUrl};
    std::string firebaseInternalDatabaseUrl{DefaultFirebaseInternalDatabaseUrl};
    // Test users of the debug save loader.
    std::vector<std::string> GuestUsers;
    std::vector<std::string> FBUsers;
};

class AppConfig : public Engine::ScriptableObject, public IAppConfig {
public:
    // Made through Engine::ScriptableObject::CreateInstance<AppConfig>(values).
    explicit AppConfig(AppConfigValues values = {}) : values_(std::move(values)) {}

    // The configuration of the enabled AppConfigInfo, or null when none is selected.
    static AppConfig* Current() noexcept;

    const AppConfigValues& Values() const noexcept { return values_; }
    ContentSourceId ContentSource() const noexcept { return values_.contentSource; }

    std::string UserTag() const override { return values_.userTag; }
    // versionTag when overrideVersionTag is set, else "".
    std::string VersionTag() const override { return values_.overrideVersionTag ? values_.versionTag : std::string(); }
    // platformTag when overridePlatformTag is set, else "".
    std::string PlatformTag() const override {
        return values_.overridePlatformTag ? values_.platformTag : std::string();
    }
    std::string WordDefinitionsUrl() const override { return values_.wordDefinitionsUrl; }
    std::string AssetsUrl() const override { return values_.assetsUrl; }
    std::string CredentialsUrl() const override { return values_.credentialsUrl; }
    std::string ServicesUrl() const override { return values_.servicesUrl; }
    std::string FirebaseUsersDatabaseUrl() const override { return values_.firebaseUsersDatabaseUrl; }
    std::string FirebaseUsersShardDatabaseUrl() const override { return values_.firebaseUsersShardDatabaseUrl; }
    std::string FirebaseGiftsDatabaseUrl() const override { return values_.firebaseGiftsDatabaseUrl; }
    std::string FirebaseInternalDatabaseUrl() const override { return values_.firebaseInternalDatabaseUrl; }

    // The tag, or the asset's name when the tag is empty.
    std::string ToString() const { return values_.tag.empty() ? Name() : values_.tag; }

    // base (with one "/" added when it has none; empty stays empty) + (contentTag, or "Content") + "/" +
    // version ("<versionTag>-<userTag>" with a user tag) + "/" + ("<platformTag>/" with a platform tag) + the
    // content path without leading and trailing "/".
    static std::string GetContentUrl(std::string_view baseUrl, std::string_view contentPath,
                                     std::string_view contentTag, std::string_view versionTag,
                                     std::string_view platformTag, std::string_view userTag);
    // GetContentUrl(baseUrl, configFileName, "Configs", versionTag, no platform, userTag).
    static std::string GetConfigUrl(std::string_view baseUrl, std::string_view configFileName,
                                    std::string_view versionTag, std::string_view userTag);

private:
    AppConfigValues values_;
};

// Selects the active AppConfig. The first enabled asset becomes the process-wide instance.
class AppConfigInfo final : public Engine::ScriptableObject {
public:
    explicit AppConfigInfo(std::shared_ptr<AppConfig> config = nullptr) : config_(std::move(config)) {}

    static AppConfigInfo* Instance() noexcept;

    const std::shared_ptr<AppConfig>& Config() const noexcept { return config_; }
    // Writes "SetAppConfig(configTag=<tag>)" to the engine log and makes `config` the active one.
    void SetAppConfig(std::shared_ptr<AppConfig> config);
    // The configuration type is chosen in the editor only: logs an error and changes nothing.
    void SetAppConfig(std::int32_t configType);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::shared_ptr<AppConfig> config_;
};

} // namespace Corvella
