#pragma once

// GameClientConfigProvider: the layer of the layered configuration that holds the remotely delivered game
// settings, read from the "gc" data set (GameClientConfig). Keys ignore letter case. Values are expanded once
// per load, in this order: "{BASE_URL}/" and "{BASE_URL}" become the assets URL, "{PLATFORM}" the platform
// tag, "{VERSION}" the version tag and "{LANG}" the player's language.
//
//   auto gameConfig = std::make_shared<GameClientConfigProvider>(language, appConfig, configurationArchive);
//   co_await gameConfig->ConfigureAsync(token);          // again (not awaited) when the archive changes
//   KeyValueStorageExtensions::GetBool(*gameConfig, "inbox_messages_service_enabled", false);
//
// Must be owned by a std::shared_ptr: a ConfigureAsync nobody awaits keeps the provider alive.

#include "backend/config/IAppConfig.h"
#include "backend/data/GameClientConfig.h"
#include "backend/settings/KeyComparer.h"
#include "framework/app/IConfiguration.h"

#include <functional>
#include <memory>
#include <shared_mutex>
#include <string>
#include <unordered_map>

namespace Corvella::Data {

class IDataProvider;

class GameClientConfigProvider final : public IConfigurationProvider,
                                       public std::enable_shared_from_this<GameClientConfigProvider> {
public:
    // The player's current language code ("en"), asked at every load.
    using LanguageSource = std::function<std::string()>;

    // ArgumentNullException "player", "appInfo" or "dataProvider".
    GameClientConfigProvider(LanguageSource player, std::shared_ptr<const IAppConfig> appInfo,
                             std::shared_ptr<IDataProvider> dataProvider);

    // Reads the "gc" record and applies it. A failed read fails the task and keeps the previous values.
    Task<> ConfigureAsync(CancellationToken cancellationToken = {});
    // Replaces every value with those of the record; false (nothing changed) for no record or no values.
    bool Configure(const GameClientConfig* config);

    bool TryGetValue(std::string_view key, std::string& value) const override;
    std::size_t Count() const;

private:
    std::string Expand(std::string value, const std::string& language) const;

    LanguageSource player_;
    std::shared_ptr<const IAppConfig> appInfo_;
    std::shared_ptr<IDataProvider> dataProvider_;

    mutable std::shared_mutex valuesMutex_;
    std::unordered_map<std::string, std::string, KeyHash, KeyEqual> configValues_;
};

} // namespace Corvella::Data
