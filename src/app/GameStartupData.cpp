// The start-up data's parts of the game's player, configuration and services steps: the placements, the player,
// the configuration and the texts, the data sets, the segments and the coin prices.

// The root first: its header names namespaces that later headers would shadow.
#include "app/root/AM.h"

#include "app/GameStartupData.h"

#include "app/FarmDataHooks.h"
#include "app/FarmScene.h"
#include "app/GameApplicationInfo.h"
#include "app/GameModesView.h"
#include "app/GamePlacements.h"
#include "app/LocationEffectServices.h"
#include "app/PlayerSaveBridge.h"
#include "app/RootEventManager.h"
#include "app/compose/IGameMusic.h"
#include "app/compose/ILevelServices.h"
#include "app/compose/ISeasonalRooms.h"
#include "app/infrastructure/ServiceComposition.h"
#include "app/modes/GameManager.h"
#include "backend/data/GameClientConfigProvider.h"
#include "backend/data/IDataProvider.h"
#include "backend/data/RemoteZipArchiveDataProviderBuilder.h"
#include "backend/data/ResourcesDataProvider.h"
#include "backend/localization/DataLocalizationManager.h"
#include "backend/localization/LocalizationProvider.h"
#include "challenges/InGameBoostersFeature.h"
#include "farm/scene/containers/DefaultTaskContainer.h"
#include "features/segments/app/SegmentCollection.h"
#include "framework/core/Exceptions.h"
#include "framework/globalization/Culture.h"
#include "framework/json/FieldBasedJson.h"
#include "framework/platform/SyncContextUtility.h"
#include "placements/PlacementCollection.h"
#include "platform/assets/ResourceStore.h"
#include "platform/assets/engine/EngineAssets.h"
#include "platform/engine/SystemInfo.h"
#include "player/profile/Player.h"
#include "player/profile/app/PlayerProfileReports.h"
#include "player/skus/SkuCatalog.h"
#include "player/skus/SkuCostProvider.h"
#include "player/skus/SkusExtensions.h"
#include "player/state/Player2.h"
#include "puzzle/game/WordGameFeature.h"
#include "save/SaveManager.h"
#include "store/pages/PaymentPageCollection.h"
#include "store/pages/ProductCollection.h"
#include "ui/effects/EffectEnvironment.h"
#include "ui/effects/IDegradedMode.h"

#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

#include "app/compose/IGameFarm.h"

namespace Corvella::App {

using namespace Tillora;

namespace {

// The effects' degraded mode: the application root's, asked each time (none without a root).
class RootDegradedMode final : public Effects::IDegradedMode {
public:
    bool IsDegradedMode() const override {
        const AM* root = AM::AliveInstance();
        return root != nullptr && root->IsDegradedMode();
    }
};

} // namespace

GameStartupData::GameStartupData(GameContext context)
    : context_(std::move(context)), logger_(context_.LoggerFactory->CreateLogger("Game")),
      saveBridge_(std::make_shared<PlayerSaveBridge>()) {}

std::shared_ptr<Analytics::IAnalyticsProvider> GameStartupData::Analytics() const {
    return analytics_;
}

std::shared_ptr<IPlayerInventory> GameStartupData::PlayerInventory() const {
    return player2_ ? std::shared_ptr<IPlayerInventory>(player2_, &player2_->Inventory()) : nullptr;
}

void GameStartupData::SetInGameBoosters(std::shared_ptr<Tillora::IInGameBoostersFeature> boosters) {
    inGameBoosters_ = std::move(boosters);
}

void GameStartupData::CreatePlacements() {
    // Every event goes to the root's event manager, which the services make later (what comes before it waits).
    analytics_ = std::make_shared<RootEventManager>();
    appInfo_ = std::make_shared<GameApplicationInfo>(context_.AppInfo, context_.SetGameFunnelId, analytics_);
    if (!SkuCatalog::Default()) {
        SkusExtensions::CreateCatalog(true);
    }
    placements_ = std::make_shared<PlacementCollection>(context_.LoggerFactory->CreateLogger("Placements"));
    registrations_ = std::make_shared<GamePlacementRegistrations>(placements_);
}

Task<std::optional<std::string>> GameStartupData::ReadDataSetAsync(std::string tag,
                                                                   CancellationToken cancellationToken) {
    if (!configurationArchive_) {
        co_return std::nullopt;
    }
    std::shared_ptr<std::string> text;
    try {
        auto read = configurationArchive_->GetDataAsync<std::string>(tag, cancellationToken);
        text = co_await read;
    } catch (const OperationCanceledException&) {
        throw;
    } catch (const std::exception& error) {
        logger_->LogWarning("The data set {Tag} could not be read: {Error}", tag, error.what());
    }
    if (!text) {
        co_return std::nullopt;
    }
    co_return *text;
}

Task<bool> GameStartupData::BuildConfigurationAsync(std::string address, std::string language,
                                                    CancellationToken cancellationToken) {
    // The built-in archive is the configuration of this game; a damaged one leaves it on the defaults.
    try {
        Data::RemoteZipArchiveDataProviderBuilder builder(context_.LoggerFactory, context_.HttpClients,
                                                          "Configuration");
        if (!address.empty()) {
            builder.WithDataUri(address);
        }
        builder.WithFileCache(context_.DataPath);
        Data::RemoteZipArchiveDataProviderBuilderExtensions::WithStreamingAssetsFallback(builder, "Configuration.zip",
                                                                                         context_.Shipped.string());
        Data::RemoteZipArchiveDataProviderBuilderExtensions::WithJsonDataDeserializer(builder, true);
        auto archive = builder.Build();
        auto opened = archive->InitializeAsync(cancellationToken);
        co_await opened;
        configurationArchive_ = archive;
    } catch (const OperationCanceledException&) {
        throw;
    } catch (const std::exception& error) {
        logger_->LogError("The configuration archive could not be opened: {Error}", error.what());
    }

    if (configurationArchive_) {
        gameConfig_ = std::make_shared<Data::GameClientConfigProvider>([language] { return language; }, appInfo_,
                                                                       configurationArchive_);
        try {
            auto configure = gameConfig_->ConfigureAsync(cancellationToken);
            co_await configure;
        } catch (const OperationCanceledException&) {
            throw;
        } catch (const std::exception& error) {
            logger_->LogWarning("The game settings could not be read: {Error}", error.what());
        }
        configuration_ =
            std::make_shared<ConfigurationRoot>(std::vector<std::shared_ptr<IConfigurationProvider>>{gameConfig_});
    } else {
        configuration_ = std::make_shared<ConfigurationRoot>(std::vector<std::shared_ptr<IConfigurationProvider>>{});
    }

    try {
        auto texts = std::make_shared<Data::ResourcesDataProvider>(
            logger_, nullptr, std::make_shared<const Engine::ResourceStore>(context_.Resources));
        auto localization =
            Localization::DataLocalizationManager::Create(logger_, texts, Globalization::Culture::Get(language),
                                                          SyncContextUtility::EngineSynchronizationContext(), false);
        auto loaded = localization->InitializeAsync(cancellationToken);
        co_await loaded;
        localization_ = localization;
        co_return true;
    } catch (const OperationCanceledException&) {
        throw;
    } catch (const std::exception& error) {
        logger_->LogWarning("The texts could not be read: {Error}", error.what());
    }
    co_return false;
}

void GameStartupData::CreatePlayer(std::shared_ptr<Tillora::Save::IApplicationShell> shell,
                                   std::function<std::shared_ptr<Modes::GameManager>()> manager) {
    saveManager_ =
        std::make_shared<Tillora::Save::SaveManager>(std::move(shell), saveBridge_, nullptr, appInfo_, context_.Clock);
    saveBridge_->SetSaveManager(saveManager_);
    saveManager_->Init();
    saveManager_->Register(saveBridge_);

    const std::string deviceId = Engine::SystemInfo::DeviceUniqueIdentifier();
    player2_ = std::make_shared<Player2>(appInfo_, Player2Dependencies{context_.Clock, context_.Random,
                                                                       [deviceId] { return deviceId; },
                                                                       context_.LoggerFactory->CreateLogger("Player")});
    PlayerProfileDependencies profile;
    profile.SaveStore = saveBridge_;
    profile.Clock = context_.Clock;
    profile.Logger = context_.LoggerFactory->CreateLogger("Profile");
    profile.DeviceUniqueIdentifier = [deviceId] { return deviceId; };
    profile.AppVersion = context_.VersionStr;
    farmData_ = FarmDataHooks::LoadBuiltIn(context_.Resources, context_.LoggerFactory->CreateLogger("FarmData"));
    screensFarmData_ = std::make_shared<ScreensFarmDataSet>(farmData_);
    FarmDataHooks::FillProfile(profile, farmData_);
    profile.GameManager = [manager]() -> ILivesGameManager* {
        // The game's side holds the manager, so the pointer lives past this answer.
        const auto held = manager();
        return held ? held.get() : nullptr;
    };
    // A farm completed and a tutorial ended are reported from the profile's hooks.
    profile.FarmCompleted =
        PlayerProfileReports::FarmCompleted(analytics_,
                                            [manager] {
                                                const auto held = manager();
                                                return held && held->CurrentGameMode() == GameMode::SeasonRoom;
                                            },
                                            {});
    profile.TutorialEnded = PlayerProfileReports::TutorialEnded(analytics_);
    profile.ActiveSeasonalRoomFarm = []() -> std::optional<std::string> {
        const auto rooms = FindSeasonalRooms();
        return rooms ? rooms->ActiveRoomFarm() : std::nullopt;
    };
    player_ = std::make_shared<Tillora::Player>(std::move(profile));
    // A save the profile cannot read is refused by the profile itself (set aside, the backups tried); any
    // other failure of the start-up step is logged and the game goes on with what was built.
    try {
        player_->Initialize(player2_);
    } catch (const std::exception& error) {
        logger_->LogError("The player could not be initialized: {Error}", error.what());
    }
    saveBridge_->SetPlayer(player_);
    // What the effects reach of the game: analytics, the task objects' notices, the one audio controller (their
    // sounds), the root's degraded mode, and the player and the farm for the location effects.
    auto effectServices = std::make_shared<Effects::EffectServices>();
    effectServices->analytics = analytics_;
    const auto music = FindGameMusic();
    effectServices->audioController.Reset(music ? music->MakeController() : nullptr);
    effectServices->degradedMode = std::make_shared<RootDegradedMode>();
    effectServices->taskContainerEvents = Tillora::DefaultTaskContainer::Notices();
    std::weak_ptr<GameStartupData> game = weak_from_this();
    effectServices->farm =
        std::make_shared<LocationEffectServices>(player_, [game]() -> const Tillora::ContentController* {
            const auto self = game.lock();
            FarmScene* farm = self ? FoundFarmScene() : nullptr;
            return farm ? &farm->Content() : nullptr;
        });
    Effects::EffectEnvironment::Install(std::move(effectServices));
    if (!saveManager_->LastLoadError().empty() &&
        saveManager_->LastLoadError() != Tillora::Save::SaveManager::NoSaveFileError) {
        logger_->LogWarning("The save could not be read ({Error}); the player starts afresh",
                            saveManager_->LastLoadError());
    }
}

Task<> GameStartupData::ReadSegmentsAsync(CancellationToken cancellationToken) {
    // The collection is the service composition's (ServiceParts); none without the configuration archive.
    const std::shared_ptr<Segments::SegmentCollection> segments = segments_;
    if (!segments) {
        co_return;
    }
    try {
        auto initialized = segments->InitializeAsync(cancellationToken);
        co_await initialized;
    } catch (const OperationCanceledException&) {
        throw;
    } catch (const std::exception& error) {
        logger_->LogWarning("The segments could not be read: {Error}", error.what());
    }
}

std::optional<std::string> GameStartupData::ConfigurationValue(const std::string& key) const {
    std::string value;
    if (configuration_ && configuration_->TryGetValue(key, value)) {
        return value;
    }
    return std::nullopt;
}

Task<> GameStartupData::ReadSkuCostsAsync(CancellationToken cancellationToken) {
    const std::shared_ptr<SkuCostProvider> costs = skuCosts_;
    if (!costs) {
        co_return;
    }
    // The coin prices (the out-of-moves offer's); without them everything is priced 0 and nothing is sold.
    try {
        auto read = costs->InitializeAsync(cancellationToken);
        co_await read;
    } catch (const OperationCanceledException&) {
        throw;
    } catch (const std::exception& error) {
        logger_->LogWarning("The coin prices could not be read: {Error}", error.what());
    }
}

void GameStartupData::StoreWordGameState() {
    if (const auto feature = FoundLevelFeature(); feature && player2_) {
        player2_->Features().SetState(Tillora::WordGameFeature::Tag,
                                      Json::FieldBased::ToJson(feature->GetFeatureState()));
    }
}

void GameStartupData::SaveNow() {
    if (!closing_ && saveManager_) {
        saveManager_->SaveLocal();
    }
}

void GameStartupData::RetryPendingPush() {
    if (!closing_ && saveManager_) {
        saveManager_->RetryPendingPush();
    }
}

bool GameStartupData::ReinitPlayer() {
    if (!player_) {
        return false;
    }
    // The save manager was initialised again and forgot its saveables: the player registers again before it
    // loads, or every later save would be written without it (and the next start be a first run).
    if (saveManager_) {
        saveManager_->Register(saveBridge_);
    }
    player_->Reinit();
    return true;
}

void GameStartupData::DropRegistrations() {
    registrations_.reset();
}

void GameStartupData::DisposeCollections() {
    if (placements_) {
        placements_->Dispose();
    }
    if (segments_) {
        segments_->Dispose();
    }
}

void GameStartupData::ReleaseSaves() {
    saveManager_.reset();
    // The player keeps the save bridge as its store, and the bridge the player.
    if (saveBridge_) {
        saveBridge_->SetPlayer(nullptr);
    }
}

} // namespace Corvella::App
