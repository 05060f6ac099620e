// The level services step: the level plugins' services, the level services' installer (compose/ILevelServices.h,
// which the accessors here read), the level flow and the game manager.

#include "app/FarmDataHooks.h"
#include "app/GameApplicationInfo.h"
#include "app/LobbyScreen.h"
#include "app/LobbyTasks.h"
#include "app/PlayGame.h"
#include "app/features/FeatureComposition.h"

#include "app/PlayerSaveBridge.h"
#include "app/RootEventManager.h"
#include "app/compose/GameInstaller.h"
#include "app/compose/ILevelServices.h"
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
    // The level plugins' services; the live-operations features a level's plugins read join them once they are
    // composed (AddLevelFeatures).
    services_.Add<Analytics::IAnalyticsProvider>(analytics_)
        .Add<IPlayer>(player2_)
        .Add<INetworkReachability>(GameConnectionReachability::OfRoot())
        .Add<Logging::ILoggerFactory>(context_.LoggerFactory)
        .Add<IMessenger>(context_.Messenger)
        .Add<IAppInfo>(appInfo_);
    // The level services (compose/LevelServicesInstaller) and the bonus words (their installer), composed as the
    // feature's seam.
    if (installers_) {
        installers_->BeginLevelServices();
    }

    MessengerExtensions::Register<LevelCompletedMessage>(
        *context_.Messenger, *this,
        [](PlayGame& game, LevelCompletedMessage& message) { game.OnLevelCompleted(message.LevelIndex()); });

    gameManager_ = CreateGameManager();
    // The root hands it out as AM::GameManager and initialises it as it registers (also without a root).
    AM::Register(gameManager_);
    // The parts over the game manager, then the puzzle loader over them all.
    if (installers_) {
        installers_->InstallLevelServices();
    }
}

std::shared_ptr<WordGameLevelController> PlayGame::LevelController() const {
    const auto services = FindLevelServices();
    return services ? services->Controller() : nullptr;
}

std::shared_ptr<ConfigurationWordGameLevelConfig> PlayGame::LevelConfig() const {
    const auto services = FindLevelServices();
    return services ? services->Config() : nullptr;
}

std::shared_ptr<WordGamePuzzleLoader> PlayGame::PuzzleLoader() const {
    const auto services = FindLevelServices();
    return services ? services->Loader() : nullptr;
}

std::shared_ptr<Tillora::WordGameFeature> PlayGame::LevelFeature() const {
    const auto services = FindLevelServices();
    return services ? services->Feature() : nullptr;
}

} // namespace Corvella::App
