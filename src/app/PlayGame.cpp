#include "app/PlayGame.h"
#include "app/FarmDataHooks.h"
#include "app/GameApplicationInfo.h"
#include "app/GameLevelBanks.h"
#include "app/LobbyScreen.h"
#include "app/LobbyTasks.h"
#include "app/PlayerSaveBridge.h"
#include "app/RootEventManager.h"
#include "app/compose/GameInstaller.h"
#include "app/compose/IGameFarmTasks.h"
#include "app/compose/IGameMusic.h"
#include "app/compose/IGamePopups.h"
#include "app/compose/IGamePurchasing.h"
#include "app/compose/IGameSceneManagers.h"
#include "app/compose/ILevelScreens.h"
#include "app/compose/ILevelServices.h"
#include "app/compose/ILobby.h"
#include "app/compose/ILobbyTasks.h"
#include "app/modes/GameManager.h"
#include "app/root/AM.h"
#include "backend/data/GameClientConfigProvider.h"
#include "backend/data/IDataProvider.h"
#include "farm/camera/SceneCamera.h"
#include "farm/popups/FarmPopupsServices.h"
#include "features/segments/app/SegmentCollection.h"
#include "placements/PlacementCollection.h"
#include "player/profile/Player.h"
#include "player/record/PlayerLevelMessages.h"
#include "player/state/Player2.h"
#include "puzzle/game/WordGameFeature.h"
#include "puzzle/levelbank/ILevelBank.h"
#include "puzzle/plugins/TilloraPluginSerializer.h"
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
#include "app/compose/ISharedPopups.h"
#include "app/infrastructure/ServiceComposition.h"
#include "challenges/InGameBoostersFeature.h"
#include "features/framework/product/FlowMessages.h"
#include "framework/app/ApplicationMessages.h"

#include "ads/IRewardedVideoAds.h"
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
#include "framework/platform/JsonObjectSerializer.h"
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
#include "puzzle/levelbank/LevelBankBuilder.h"
#include "puzzle/levelbank/LevelBankOptionsScriptableObject.h"
#include "puzzle/levelbank/LevelDiffConfig.h"
#include "puzzle/levelbank/StreamingAssetsFallbackChunkProvider.h"
#include "puzzle/plugins/WordPuzzleGameQueries.h"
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

#include "app/compose/IGameFarm.h"

namespace Corvella::App {

// The game's start-up phases, which the application root runs through the game's steps (GameSteps), in this order:
//
// - InitPlayer: the event manager, the application information over the root's, the SKU catalog, the save
//   manager with the player facade ("save.json" in the data folder; a damaged file is set aside and logged by
//   the save manager), the player record and profile, the built-in farm data, the placements; then the
//   installers' scene managers (compose/SceneManagersInstaller).
// - BuildConfigurationAsync: the configuration archive at its address, served by the built-in copy (the shipped
//   "Configuration.zip"; a missing or damaged one is logged and the game runs on the defaults), the "gc"
//   key-value settings over it, the texts of "en".
// - ServiceParts: what the service composition builds of the game (the state factory, the placements, the SKU
//   costs, the segments, the share service, the offline cloud client with the inbox and the start-up's sign-in),
//   after the installers' parts (the purchasing: compose/PurchasingInstaller).
// - InitServicesAsync: the segments read, the installers' service data (the payment pages), the level plugins'
//   services, the installers' level services (the level bank over the shipped "en" pack, the word-game feature,
//   the level controller: compose/LevelServicesInstaller), the game manager, the installers' parts over it (the
//   puzzle loader last), the coin prices; then the installers' end of the step (the farm's task services:
//   compose/FarmTasksInstaller).
// - ReadFeatureDataAsync: the word-game feature's settings and state, the installers' feature data; then
//   ComposeFeatures (PlayGameFeatures.cpp): the root's live-operations features over them.
// - InitFeaturesAsync: the installers' step over the composed features (the in-level and pre-game boosters).
// - CreatePresentation (the root's presentation step): the installers' screens, popups and farm.
// - InitPlacements: the placements a level raises.
// - AppLoaded: "LoginMessage" and the placement "AppLoaded", then the lobby.

using namespace Tillora;

namespace {} // namespace

PlayGame::PlayGame(Context context) : context_(std::move(context)), saveBridge_(std::make_shared<PlayerSaveBridge>()) {
    logger_ = context_.LoggerFactory->CreateLogger("Game");
    wordGameLogger_ = context_.LoggerFactory->CreateLogger("WordGame");
}

PlayGame::~PlayGame() {
    Dispose();
}

void PlayGame::ReloadAudioSwitches() {
    if (const auto music = FindGameMusic()) {
        music->ReloadSwitches();
    }
}

std::shared_ptr<Analytics::IAnalyticsProvider> PlayGame::Analytics() const {
    return analytics_;
}

std::shared_ptr<Tillora::IPreGameBoosterController> PlayGame::PreGameBoosterController() {
    return FoundPreGameBoosters();
}

std::shared_ptr<Tillora::IWordGameFeature> PlayGame::WordGameFeature() {
    return FoundLevelFeature();
}

std::shared_ptr<PlayGame> PlayGame::Create(Context context) {
    if (!context.LoggerFactory || !context.Messenger || !context.HttpClients || !context.Clock || !context.Random ||
        !context.AppInfo) {
        throw ArgumentNullException("context");
    }
    return std::shared_ptr<PlayGame>(new PlayGame(std::move(context)));
}

void PlayGame::Install(std::vector<std::unique_ptr<GameInstaller>> installers) {
    installers_ = std::make_unique<GameInstallers>(context_, weak_from_this(), std::move(installers));
}

void PlayGame::InitPlayer() {
    // Every event goes to the root's event manager, which the services make later (what comes before it waits).
    analytics_ = std::make_shared<RootEventManager>();
    appInfo_ = std::make_shared<GameApplicationInfo>(context_.AppInfo, context_.SetGameFunnelId, analytics_);
    if (!SkuCatalog::Default()) {
        SkusExtensions::CreateCatalog(true);
    }
    placements_ = std::make_shared<PlacementCollection>(context_.LoggerFactory->CreateLogger("Placements"));
    placementRegistrations_ = std::make_shared<GamePlacementRegistrations>(placements_);
    if (installers_) {
        installers_->AddPlacements(*placements_, placementRegistrations_);
    }
    CreatePlayer();
    if (installers_) {
        installers_->AddSceneManagers();
    }
    // A pause writes the save at once.
    MessengerExtensions::Register<OnApplicationPauseMessage>(*context_.Messenger, *this,
                                                             [](PlayGame& game, OnApplicationPauseMessage& message) {
                                                                 if (message.Pause()) {
                                                                     game.SaveNow();
                                                                 }
                                                             });
    // Memberships that hang on the player's level (the pre-game boosters' "won a level") change with it: the
    // next question asked of the segments rebuilds them instead of answering from the last second's snapshot.
    MessengerExtensions::Register<Tillora::PlayerLevelChangedMessage>(
        *context_.Messenger, *this, [](PlayGame& game, Tillora::PlayerLevelChangedMessage&) {
            if (game.segments_) {
                game.segments_->Invalidate();
            }
        });
}

void PlayGame::InitPlacements(AMPlacements& wiring) {
    // The placements a level raises exist even where no action listens on them yet.
    for (const char* placement :
         {"AppLoaded", "LevelStarted", "LevelCompleted", "LevelFailed", "LevelQuit", "WrongWord"}) {
        if (std::shared_ptr<Placement> existing; !placements_->TryGetPlacement(placement, existing)) {
            placements_->AddPlacement(placement);
        }
    }
    if (placementRegistrations_) {
        placementRegistrations_->HandTo(wiring);
    }
}

Task<> PlayGame::InitServicesAsync(CancellationToken cancellationToken) {
    return InitServicesAsync(shared_from_this(), std::move(cancellationToken));
}

Task<> PlayGame::InitFeaturesAsync(CancellationToken cancellationToken) {
    return InitFeaturesAsync(shared_from_this(), std::move(cancellationToken));
}

Task<> PlayGame::ReadFeatureDataAsync(CancellationToken cancellationToken) {
    return ReadFeatureDataAsync(shared_from_this(), std::move(cancellationToken));
}

Task<> PlayGame::InitServicesAsync(std::shared_ptr<PlayGame> self, CancellationToken cancellationToken) {
    // The service composition has made the segments, the payment pages, the purchase manager and the coin
    // prices (ServiceParts and the installers' parts); what they read is read here.
    auto segments = self->CreateSegmentsAsync(cancellationToken);
    co_await segments;
    if (self->installers_) {
        // The purchasing part reads the payment pages and installs the cards' services.
        auto read = self->installers_->ReadServiceDataAsync(cancellationToken);
        co_await read;
    }
    self->CreateLevelServices();
    if (self->skuCosts_) {
        // The coin prices (the out-of-moves offer's); without them everything is priced 0 and nothing is sold.
        try {
            auto costs = self->skuCosts_->InitializeAsync(cancellationToken);
            co_await costs;
        } catch (const OperationCanceledException&) {
            throw;
        } catch (const std::exception& error) {
            self->logger_->LogWarning("The coin prices could not be read: {Error}", error.what());
        }
    }

    if (self->installers_) {
        // The farm's task services, over the level services.
        auto completed = self->installers_->CompleteServicesAsync(cancellationToken);
        co_await completed;
    }
}

Task<> PlayGame::ReadFeatureDataAsync(std::shared_ptr<PlayGame> self, CancellationToken cancellationToken) {
    // The word-game feature's settings and saved state.
    auto wordGameConfig = self->ReadDataSetAsync("wordGame", cancellationToken);
    const std::optional<std::string> configText = co_await wordGameConfig;
    std::optional<WordGameConfig> config;
    if (configText) {
        try {
            config = Json::FieldBased::FromJson<WordGameConfig>(*configText);
        } catch (const std::exception& error) {
            self->logger_->LogWarning("The word game's configuration could not be read: {Error}", error.what());
        }
    }
    // Without the level services (a failed services step) there is no feature to read them into.
    const std::shared_ptr<Tillora::WordGameFeature> feature = FoundLevelFeature();
    if (feature) {
        feature->Initialize(config);
    }
    std::optional<WordGameFeatureState> state;
    if (const auto stored = self->player2_->Features().Item(Tillora::WordGameFeature::Tag)) {
        try {
            state = Json::FieldBased::FromJson<WordGameFeatureState>(*stored);
        } catch (const std::exception& error) {
            self->logger_->LogWarning("The word game's saved state could not be read: {Error}", error.what());
        }
    }
    if (feature) {
        feature->Fetch(state);
    }

    if (self->installers_) {
        auto installed = self->installers_->ReadFeatureDataAsync(cancellationToken);
        co_await installed;
    }
}

Task<> PlayGame::InitFeaturesAsync(std::shared_ptr<PlayGame> self, CancellationToken) {
    // Synchronous: the data these read came before the features were composed. The screens over them are the
    // presentation's (CreatePresentation).
    if (self->installers_) {
        self->installers_->InitFeatures();
    }
    return Task<>::CompletedTask();
}

void PlayGame::AppLoaded() {
    if (disposed_) {
        return;
    }
    if (gameManager_) {
        // The manager sets the lobby's bottom bar by the HUD's rule.
        gameManager_->AppLoaded();
    } else {
        placements_->Invoke("AppLoaded");
        if (const auto lobby = FindLobby()) {
            lobby->ApplyBottomBarRule();
        }
    }
    // The first entry into the farm, once: a farm reload (a restored or adopted save) ends with these steps too,
    // and entering again would switch to the farm a second time, raise "BackToLobby" for the mode before the
    // reload and prepare a first run again (which deletes the save file).
    if (gameManager_ && !gameManager_->IsStarted()) {
        Start();
    } else if (gameManager_ && gameManager_->CurrentGameMode() == GameMode::Vistara) {
        // After a farm reload the lobby shows the farm loaded again and the replaced player's level.
        ShowVistara();
    }
}

std::shared_ptr<Tillora::IWordGame> PlayGame::WordGame() {
    const auto screens = FindLevelScreens();
    return screens ? screens->PluginScreen() : nullptr;
}

void PlayGame::StoreWordGameState() {
    if (const auto feature = FoundLevelFeature(); feature && player2_) {
        player2_->Features().SetState(Tillora::WordGameFeature::Tag,
                                      Json::FieldBased::ToJson(feature->GetFeatureState()));
    }
}

std::shared_ptr<IPlayerInventory> PlayGame::PlayerInventory() {
    return player2_ ? std::shared_ptr<IPlayerInventory>(player2_, &player2_->Inventory()) : nullptr;
}

void PlayGame::OnLevelCompleted(std::int32_t level) {
    completedLevel_ = level;
}

void PlayGame::OnBack() {
    if (disposed_ || !gameManager_) {
        return;
    }
    if (IGamePopups* popups = FoundGamePopups(); popups && popups->HasActivePopups()) {
        // The popup on top takes the key.
        return;
    }
    if (const auto lobby = FindLobby(); lobby && lobby->IsFarmMapOpen()) {
        lobby->CloseFarmMap();
        return;
    }
    if (const auto screen = FoundLevelScreen(); gameManager_->CurrentGameMode() == GameMode::Word && screen) {
        // The game has no in-level settings popup: from the second level on the key leaves the level as the
        // level's back button does; on the first level it does nothing.
        const Tillora::WordGame* level = screen->Game();
        if (level && !level->IsFirstLevel()) {
            screen->Back();
        }
        return;
    }
    // Elsewhere the game manager's table: in the lobby the exit popup.
    gameManager_->OnBackKey();
}

void PlayGame::Start() {
    if (gameManager_) {
        gameManager_->StartGameManager();
    }
}

void PlayGame::RetryPendingPush() {
    if (!disposed_ && saveManager_) {
        saveManager_->RetryPendingPush();
    }
}

void PlayGame::SaveNow() {
    if (!disposed_ && saveManager_) {
        saveManager_->SaveLocal();
    }
}

void PlayGame::Dispose() {
    if (disposed_) {
        return;
    }
    disposed_ = true;
    // A level still up holds the game manager, which holds it: the manager lets go of it first.
    if (gameManager_) {
        gameManager_->ReleaseWordGame();
    }
    // A farm still loading into the cache in the background ends with the game.
    if (FarmScene* farm = FoundFarmScene(); farm && farm->BackgroundLoader()) {
        farm->BackgroundLoader()->Stop();
    }
    // The composed features stay with the root; their callbacks into the composition answer nothing now.
    features_.reset();
    featureRoot_.reset();
    // Registrations never handed to the root's wiring hold the game's services.
    placementRegistrations_.reset();
    // The installed parts let go (the word definitions hold the game manager, which holds this game); the farm, its
    // switch and its re-choice go with their registration, the farm's task services last.
    if (installers_) {
        installers_->Release();
    }
    Effects::EffectEnvironment::Install(nullptr);
    playSubscription_ = {};
    backSubscription_ = {};
    MessengerExtensions::UnregisterAll(*context_.Messenger, *this);
    if (placements_) {
        placements_->Dispose();
    }
    if (segments_) {
        segments_->Dispose();
    }
    // The save manager, the game manager, the level services and the level plugins' services hold this game: let go
    // of them so that nothing keeps the game alive after its application.
    gameManager_.reset();
    services_ = ServiceRegistry{};
    if (installers_) {
        installers_->EndLevelServices();
    }
    saveManager_.reset();
    // The player keeps the save bridge as its store, and the bridge the player.
    if (saveBridge_) {
        saveBridge_->SetPlayer(nullptr);
    }
}

void PlayGame::PlayLevelLoadingSound() {
    logger_->LogDebug("Sound {Sound}", "level_loading");
}

void PlayGame::ReinitObjects() {
    if (AM* root = AM::AliveInstance(); root && !disposed_) {
        root->ReinitObjects();
        return;
    }
    logger_->LogWarning("An adopted save takes effect at the next start");
}

void PlayGame::ReloadVistara() {
    if (AM* root = AM::AliveInstance(); root && !disposed_) {
        root->ReloadVistara();
        return;
    }
    // The game manager shows the player's current farm again and runs the lobby's sequence.
    if (gameManager_ && !disposed_) {
        gameManager_->GameModeTransition(GameMode::Vistara, true);
    } else {
        ShowVistara();
    }
}

void PlayGame::InvokePlacement(std::string_view placement) {
    logger_->LogWarning("Placement {Placement} raised", std::string(placement));
}

void PlayGame::ReportSavesFailing() {
    logger_->LogError("The player's progress is not being saved");
    if (IGamePopups* popups = FoundGamePopups()) {
        const Popups::PopupServices& texts = Popups::PopupEnvironment::Current();
        popups->ShowMessage(texts.Localized("message.popup.progress_not_saved.title", "Progress not saved"),
                            texts.Localized("message.popup.progress_not_saved.text",
                                            "Your progress cannot be saved on this device. You can play on, but "
                                            "what you do from now on may be lost when the game closes."),
                            "Ok");
    }
}

std::optional<std::string> PlayGame::LoadTextResource(std::string_view name) {
    std::ifstream file(context_.Resources / std::string(name), std::ios::binary);
    if (!file) {
        return std::nullopt;
    }
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

void PlayGame::LoadInitScene() {
    logger_->LogWarning("A restart of the game was asked for");
}

} // namespace Corvella::App
