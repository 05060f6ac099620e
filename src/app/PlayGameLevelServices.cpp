// The services a level needs, built over the start-up's data: the level bank, the word-game feature, the level
// controller, the puzzle loader and the level flow.

#include "app/FarmDataHooks.h"
#include "app/GameApplicationInfo.h"
#include "app/LobbyScreen.h"
#include "app/LobbyTasks.h"
#include "app/PlayGame.h"
#include "app/features/FeatureComposition.h"

#include "app/PlayerSaveBridge.h"
#include "app/RootEventManager.h"
#include "app/compose/GameInstaller.h"
#include "app/modes/GameManager.h"
#include "app/root/AM.h"
#include "backend/data/GameClientConfigProvider.h"
#include "backend/data/IDataProvider.h"
#include "events/levelrush/WordPuzzleLevelRushPlugin.h"
#include "farm/camera/SceneCamera.h"
#include "farm/popups/FarmPopupsServices.h"
#include "features/segments/app/SegmentCollection.h"
#include "placements/PlacementCollection.h"
#include "player/profile/Player.h"
#include "player/state/Player2.h"
#include "puzzle/game/WordGameFeature.h"
#include "puzzle/levelbank/ILevelBank.h"
#include "puzzle/plugins/TilloraPluginSerializer.h"
#include "puzzle/plugins/WordPuzzleSeasonalQuestPlugin.h"
#include "save/SaveManager.h"
#include "store/engine/EnginePurchaseManager.h"
#include "store/pages/PaymentPageCollection.h"
#include "story/scene/ScriptManager.h"
#include "wordgame/boosters/BuyBoostersByCoinsPopup.h"
#include "wordgame/boosters/pregame/PreGameBoosterController.h"
#include "wordgame/level/ConfigurationWordGameLevelConfig.h"
#include "wordgame/level/WordGameLevelController.h"
#include "wordgame/level/WordGamePuzzleLoader.h"
#include "wordgame/lives/LivesManagerLogic.h"

#include "app/GameFarmPopups.h"
#include "app/GamePlacements.h"

#include "app/LocationEffectServices.h"
#include "farm/scene/containers/DefaultTaskContainer.h"
#include "ui/effects/EffectEnvironment.h"
#include "ui/popups/framework/PopupServices.h"

#include "app/FarmScene.h"
#include "app/FarmTaskServices.h"
#include "app/FlowPopups.h"
#include "app/GameChoicesPopup.h"
#include "app/GameFeatures.h"
#include "app/GameModesView.h"
#include "app/GameStory.h"
#include "app/LevelPopups.h"
#include "app/LevelScreenView.h"
#include "app/PlayGameSharedPopups.h"
#include "app/infrastructure/ServiceComposition.h"
#include "challenges/InGameBoostersFeature.h"
#include "features/framework/product/FlowMessages.h"
#include "framework/app/ApplicationMessages.h"

#include "ads/IRewardedVideoAds.h"
#include "app/GameLevelBanks.h"
#include "backend/data/RemoteZipArchiveDataProviderBuilder.h"
#include "backend/data/ResourcesDataProvider.h"
#include "backend/localization/DataLocalizationManager.h"
#include "backend/settings/KeyValueStorageExtensions.h"
#include "features/segments/SegmentPropertyExpressionFactory.h"
#include "features/segments/app/SegmentPropertyCollectionExtensions.h"
#include "framework/app/MessengerExtensions.h"
#include "framework/core/Exceptions.h"
#include "framework/core/TaskUtilities.h"
#include "framework/globalization/Culture.h"
#include "framework/json/FieldBasedJson.h"
#include "framework/platform/SyncContextUtility.h"
#include "platform/assets/ResourceStore.h"
#include "platform/assets/engine/EngineAssets.h"
#include "platform/engine/SystemInfo.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UILayoutLoader.h"
#include "platform/ui/UISystem.h"
#include "player/profile/app/PlayerProfileReports.h"
#include "player/skus/SkuCatalog.h"
#include "player/skus/SkuCostProvider.h"
#include "player/skus/SkusExtensions.h"
#include "puzzle/levelbank/LevelBankOptionsScriptableObject.h"
#include "puzzle/levelbank/LevelDiffConfig.h"
#include "puzzle/plugins/WordPuzzleGameQueries.h"
#include "ui/items/bundles/BundleItemServices.h"
#include "ui/items/rewards/FakeBalanceOverride.h"
#include "ui/items/rewards/RewardItemLayouts.h"
#include "ui/popups/framework/PopupLayouts.h"
#include "wordgame/endlevel/EndLevelServices.h"
#include "wordgame/game/WordGame.h"
#include "wordgame/level/OldModelSynchronizationSystemPlugin.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <thread>

namespace Corvella::App {

using namespace Tillora;

std::int32_t PlayGame::SelectedSagaLevel() const {
    const auto saga = features_ ? features_->SagaFeature() : nullptr;
    return saga ? std::max(1, saga->SelectedLevel()) : 1;
}

void PlayGame::CreateLevelServices() {
    // The live-operations features a level's plugins read join these once they are composed
    // (AddLevelFeatures); the bonus words are the game's, composed as the feature's seam (their installer).
    if (installers_) {
        installers_->BeginLevelServices();
    }
    services_.Add<Analytics::IAnalyticsProvider>(analytics_)
        .Add<IPlayer>(player2_)
        .Add<INetworkReachability>(GameConnectionReachability::OfRoot())
        .Add<Logging::ILoggerFactory>(context_.LoggerFactory)
        .Add<IMessenger>(context_.Messenger)
        .Add<IAppInfo>(appInfo_);

    pluginSerializer_ = std::make_shared<TilloraPluginSerializer>(
        shared_from_this(), TilloraPluginSerializer::AdditionalEntries{
                                OldModelSynchronizationSystemPlugin::CreateSerializerEntry(context_.Messenger),
                                LevelRushPluginEntries::SerializerEntry(shared_from_this())});

    // The bank over the shipped pack; without a content server nothing is downloaded.
    LevelBank::LevelBankOptionsScriptableObject asset;
    asset.SetCache({asset.DescribeShippedLanguage(context_.Shipped, Language)});
    levelBank_ = MakeGameLevelBank(context_, asset);

    std::weak_ptr<PlayGame> weak = weak_from_this();
    const auto configurationValue = [weak](const std::string& key) -> std::optional<std::string> {
        const auto self = weak.lock();
        return self ? self->ConfigurationValue(key) : std::nullopt;
    };
    auto player2 = player2_;
    auto diffConfig = std::make_shared<LevelBank::DiffConfig::LevelDiffConfig>(
        [player2]() -> std::optional<std::string> { return player2->DiffGroup(); }, configurationValue,
        LevelBank::DiffConfig::LevelDiffConfig::MainLevelsPrefix);

    Tillora::WordGameFeature::Services feature;
    feature.Player = player2_;
    if (segments_) {
        feature.Segments = segments_;
    } else {
        auto none = std::make_shared<Segments::LazySegmentCollection>(context_.Clock);
        feature.Segments = none;
    }
    feature.LevelBank = levelBank_;
    feature.LevelDiffConfig = diffConfig;
    feature.PluginSerializer = pluginSerializer_;
    feature.Logger = context_.LoggerFactory->CreateLogger(Tillora::WordGameFeature::Tag);
    feature.StoreState = [weak] {
        if (const auto self = weak.lock()) {
            self->StoreWordGameState();
        }
    };
    feature.Random = context_.Random;
    feature.Clock = context_.Clock;
    feature.AppInfo = appInfo_;
    wordGameFeature_ = std::make_shared<Tillora::WordGameFeature>(std::move(feature));

    levelConfig_ = std::make_shared<ConfigurationWordGameLevelConfig>(configuration_);
    WordGameLevelController::Services controller;
    controller.Feature = wordGameFeature_;
    controller.Player = player2_;
    controller.Config = levelConfig_;
    controller.ConfigurationValue = configurationValue;
    controller.Logger = wordGameLogger_;
    levelController_ = std::make_shared<WordGameLevelController>(std::move(controller));

    MessengerExtensions::Register<LevelCompletedMessage>(
        *context_.Messenger, *this,
        [](PlayGame& game, LevelCompletedMessage& message) { game.OnLevelCompleted(message.LevelIndex()); });

    gameManager_ = CreateGameManager();
    // The root hands it out as AM::GameManager and initialises it as it registers (also without a root).
    AM::Register(gameManager_);
    if (installers_) {
        installers_->InstallLevelServices();
    }

    WordGamePuzzleLoader::Services loader;
    loader.Feature = wordGameFeature_;
    loader.PluginSerializer = pluginSerializer_;
    loader.Config = levelConfig_;
    loader.Application = appInfo_;
    loader.LevelController = levelController_;
    loader.GameManager = gameManager_;
    loader.Localization = localization_;
    loader.ServiceProvider = std::shared_ptr<IServiceProvider>(shared_from_this(), &services_);
    loader.PlayerInventory = PlayerInventory();
    loader.Messenger = context_.Messenger;
    loader.Random = context_.Random;
    loader.Clock = context_.Clock;
    loader.Logger = wordGameLogger_;
    if (installers_) {
        // The seasonal quest's item joins new levels: its installer puts the collectables beside the quest feature.
        loader.FeaturePlugins[Tillora::WordPuzzleSeasonalQuestPlugin::PluginId] = [provider = loader.ServiceProvider] {
            return std::make_shared<Tillora::WordPuzzleSeasonalQuestPlugin>(*provider, std::nullopt);
        };
    }
    puzzleLoader_ = WordGamePuzzleLoader::Create(std::move(loader));
}

} // namespace Corvella::App
