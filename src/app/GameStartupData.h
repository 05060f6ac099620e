#pragma once

// The game's start-up data: the event manager and the application information, the save manager with its bridge,
// the player record and profile, the configuration archive with the configuration and the texts, the placements,
// the segments, the SKU costs, the built-in farm data and the in-game boosters campaign. Built by the player, the
// configuration and the services steps (GameStartupData.cpp, GameStartupDataParts.cpp); read by every part through
// the game (PlayGame::Data).
//
// Main thread only. Owned by the game; what it hands out that waits or outlives a call holds it weakly.

#include "app/GameContext.h"

#include "backend/localization/ILocalizationProvider.h"
#include "framework/app/ConfigurationRoot.h"
#include "framework/core/CancellationToken.h"
#include "framework/core/Task.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Corvella::Screens {
class IFarmDataSet;
}
namespace Corvella::Analytics {
class IAnalyticsProvider;
}
namespace Corvella::Data {
class IDataProvider;
class GameClientConfigProvider;
} // namespace Corvella::Data
namespace Corvella::Tillora::Save {
class SaveManager;
class IApplicationShell;
} // namespace Corvella::Tillora::Save
namespace Corvella::Segments {
class SegmentCollection;
}
namespace Corvella::Tillora {
class PlacementCollection;
class Player;
class Player2;
class SkuCostProvider;
class IInGameBoostersFeature;
class IPlayerInventory;
struct ServiceCompositionParts;
class FarmDataCollection_SO;
} // namespace Corvella::Tillora
namespace Corvella::App::Modes {
class GameManager;
}

namespace Corvella::App {

class FeatureComposition;
class GameApplicationInfo;
class GamePlacementRegistrations;
class PlayerSaveBridge;
class RootEventManager;

class GameStartupData final : public std::enable_shared_from_this<GameStartupData> {
public:
    explicit GameStartupData(GameContext context);
    GameStartupData(const GameStartupData&) = delete;
    GameStartupData& operator=(const GameStartupData&) = delete;

    // The player step, in two halves around the installers' placements: the event manager, the application
    // information, the SKU catalog and the placements with their registrations; then the save manager over
    // `shell` ("save.json" in the data folder), the player record and profile (over the game manager `manager`
    // answers, none before it is made), the farm data, the effects' services.
    void CreatePlacements();
    void CreatePlayer(std::shared_ptr<Tillora::Save::IApplicationShell> shell,
                      std::function<std::shared_ptr<Modes::GameManager>()> manager);
    // The configuration archive at `address` (empty: the shipped copy only), the "gc" settings, the texts of
    // `language`; what does not read is logged and the game runs on the defaults. True when the texts were read.
    Task<bool> BuildConfigurationAsync(std::string address, std::string language, CancellationToken cancellationToken);
    // What the service composition builds of the game's data (the state factory, the image loader, the share
    // service, the offline cloud client with the inbox and the sign-in, the characters' loader, the placements,
    // and over the configuration archive the farm loads, the SKU costs and the segments, whose properties read
    // the features `composed` answers).
    void AddServiceParts(Tillora::ServiceCompositionParts& parts, CancellationToken cancellationToken,
                         std::function<std::shared_ptr<FeatureComposition>()> composed);
    // The segments the composition made, read (logged when they do not read).
    Task<> ReadSegmentsAsync(CancellationToken cancellationToken);
    // The coin prices, read (logged when they do not read: everything is then priced 0).
    Task<> ReadSkuCostsAsync(CancellationToken cancellationToken);

    const std::shared_ptr<Tillora::Player>& Profile() const { return player_; }
    const std::shared_ptr<Tillora::Save::SaveManager>& Saves() const { return saveManager_; }
    const std::shared_ptr<Tillora::Player2>& Record() const { return player2_; }
    std::shared_ptr<Tillora::IPlayerInventory> PlayerInventory() const;
    // The configuration and the application information (null before the player and the configuration steps).
    const std::shared_ptr<ConfigurationRoot>& Configuration() const { return configuration_; }
    const std::shared_ptr<Data::IDataProvider>& ConfigurationArchive() const { return configurationArchive_; }
    const std::shared_ptr<GameApplicationInfo>& ApplicationInfo() const { return appInfo_; }
    const std::shared_ptr<const Localization::ILocalizationProvider>& Texts() const { return localization_; }
    // What the game's parts send their analytics through: the root's event manager (RootEventManager).
    std::shared_ptr<Analytics::IAnalyticsProvider> Analytics() const;
    const std::shared_ptr<RootEventManager>& EventManager() const { return analytics_; }
    const std::shared_ptr<Tillora::PlacementCollection>& Placements() const { return placements_; }
    // The registrations the game's parts make, kept for the root's placement wiring (null once dropped).
    const std::shared_ptr<GamePlacementRegistrations>& PlacementRegistrations() const { return registrations_; }
    const std::shared_ptr<Segments::SegmentCollection>& Segments() const { return segments_; }
    const std::shared_ptr<Tillora::SkuCostProvider>& SkuCosts() const { return skuCosts_; }
    // The in-game boosters campaign of the configuration ("inGameBoosters"), once the features are composed.
    const std::shared_ptr<Tillora::IInGameBoostersFeature>& InGameBoosters() const { return inGameBoosters_; }
    void SetInGameBoosters(std::shared_ptr<Tillora::IInGameBoostersFeature> boosters);
    // The built-in farm data set (null before the player step), and its seasonal rooms as the badges read them.
    const std::shared_ptr<Tillora::FarmDataCollection_SO>& FarmData() const { return farmData_; }
    const std::shared_ptr<Screens::IFarmDataSet>& ScreensFarmData() const { return screensFarmData_; }
    // The text of the configuration archive's data set of that tag; none when it does not read (logged).
    Task<std::optional<std::string>> ReadDataSetAsync(std::string tag, CancellationToken cancellationToken);
    // The configuration value of that key, or none.
    std::optional<std::string> ConfigurationValue(const std::string& key) const;
    // The word-game feature's state written into the player's feature states.
    void StoreWordGameState();
    // Writes the save file now (leaving, pausing); retries a failed push of the save (nothing once the game ends).
    void SaveNow();
    void RetryPendingPush();
    // The player registers with the save manager again (a farm reload) and its profile is initialised again;
    // false without a player.
    bool ReinitPlayer();

    // The game's teardown (PlayGame::Dispose), step by step in its order: the save is written no more, the
    // registrations never handed to the root's wiring go, the placements and segments end, the save manager goes.
    void StopSaving() { closing_ = true; }
    void DropRegistrations();
    void DisposeCollections();
    void ReleaseSaves();

private:
    GameContext context_;
    bool closing_ = false;
    std::shared_ptr<Logging::ILogger> logger_;
    std::shared_ptr<RootEventManager> analytics_;
    std::shared_ptr<GameApplicationInfo> appInfo_;
    std::shared_ptr<Data::IDataProvider> configurationArchive_;
    std::shared_ptr<Data::GameClientConfigProvider> gameConfig_;
    std::shared_ptr<ConfigurationRoot> configuration_;
    std::shared_ptr<const Localization::ILocalizationProvider> localization_;
    std::shared_ptr<PlayerSaveBridge> saveBridge_;
    std::shared_ptr<Tillora::Save::SaveManager> saveManager_;
    std::shared_ptr<Tillora::Player2> player2_;
    std::shared_ptr<Tillora::Player> player_;
    std::shared_ptr<Segments::SegmentCollection> segments_;
    std::shared_ptr<Tillora::FarmDataCollection_SO> farmData_;
    std::shared_ptr<Screens::IFarmDataSet> screensFarmData_;
    std::shared_ptr<Tillora::PlacementCollection> placements_;
    std::shared_ptr<GamePlacementRegistrations> registrations_;
    std::shared_ptr<Tillora::SkuCostProvider> skuCosts_;
    std::shared_ptr<Tillora::IInGameBoostersFeature> inGameBoosters_;
};

} // namespace Corvella::App
