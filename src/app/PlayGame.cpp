// The root first: its header names namespaces that later headers would shadow.
#include "app/root/AM.h"

#include "app/PlayGame.h"

#include "app/FarmScene.h"
#include "app/GameApplicationInfo.h"
#include "app/GameFeatureComposition.h"
#include "app/GameFeatures.h"
#include "app/GameManagerSide.h"
#include "app/GamePlacements.h"
#include "app/GamePluginShell.h"
#include "app/GameStartupData.h"
#include "app/compose/GameInstaller.h"
#include "app/compose/IGameFarm.h"
#include "app/infrastructure/ServiceComposition.h"
#include "app/modes/GameManager.h"
#include "farm/loading/FarmBackgroundLoader.h"
#include "features/framework/product/FlowMessages.h"
#include "features/segments/app/SegmentCollection.h"
#include "framework/app/ApplicationMessages.h"
#include "framework/app/MessengerExtensions.h"
#include "framework/core/Exceptions.h"
#include "placements/PlacementCollection.h"
#include "platform/ui/Canvas.h"
#include "player/record/PlayerLevelMessages.h"
#include "player/state/Player2.h"
#include "ui/effects/EffectEnvironment.h"

namespace Corvella::App {

// The game's start-up phases, which the application root runs through the game's steps (GameSteps), in this order:
//
// - InitPlayer: the event manager, the application information over the root's, the SKU catalog, the placements
//   and the installers' placements; the save manager with the player facade ("save.json" in the data folder; a
//   damaged file is set aside and logged by the save manager), the player record and profile, the built-in farm
//   data (GameStartupData); then the installers' scene managers (compose/SceneManagersInstaller).
// - BuildConfigurationAsync: the configuration archive at its address, served by the built-in copy (the shipped
//   "Configuration.zip"; a missing or damaged one is logged and the game runs on the defaults), the "gc"
//   key-value settings over it, the texts of "en", shared while the game lasts (GamePluginShell).
// - ServiceParts: what the service composition builds of the game (the state factory, the placements, the SKU
//   costs, the segments, the share service, the offline cloud client with the inbox and the start-up's sign-in),
//   after the installers' parts (the purchasing: compose/PurchasingInstaller).
// - InitServicesAsync: the segments read, the installers' service data (the payment pages), the level plugins'
//   services, the installers' level services (the level bank over the shipped "en" pack, the word-game feature,
//   the level controller: compose/LevelServicesInstaller), the game manager, the installers' parts over it (the
//   puzzle loader last), the coin prices; then the installers' end of the step (the farm's task services:
//   compose/FarmTasksInstaller).
// - ReadFeatureDataAsync: the word-game feature's settings and state, the installers' feature data; then
//   ComposeFeatures (GameFeatureComposition): the root's live-operations features over them.
// - InitFeaturesAsync: the installers' step over the composed features (the in-level and pre-game boosters).
// - CreatePresentation (the root's presentation step): the installers' screens, popups and farm.
// - InitPlacements: the placements a level raises.
// - AppLoaded: "LoginMessage" and the placement "AppLoaded", then the lobby.

using namespace Tillora;

PlayGame::PlayGame(Context context) : context_(std::move(context)) {
    logger_ = context_.LoggerFactory->CreateLogger("Game");
}

PlayGame::~PlayGame() {
    Dispose();
}

std::shared_ptr<PlayGame> PlayGame::Create(Context context) {
    if (!context.LoggerFactory || !context.Messenger || !context.HttpClients || !context.Clock || !context.Random ||
        !context.AppInfo) {
        throw ArgumentNullException("context");
    }
    auto game = std::shared_ptr<PlayGame>(new PlayGame(context));
    // Each object over the ones made before it; the level plugins' services are the shell's, which the composed
    // features add to.
    const auto services = std::make_shared<ServiceRegistry>();
    game->data_ = std::make_shared<GameStartupData>(context);
    game->features_ = std::make_shared<GameFeatureComposition>(context, game->data_, services);
    game->modes_ = std::make_shared<GameManagerSide>(context, game->data_, game->features_);
    game->shell_ = std::make_shared<GamePluginShell>(context, game->data_, game->modes_, services);
    return game;
}

void PlayGame::Install(std::vector<std::unique_ptr<GameInstaller>> installers) {
    installers_ = std::make_unique<GameInstallers>(context_, weak_from_this(), std::move(installers));
}

void PlayGame::InitPlayer() {
    data_->CreatePlacements();
    if (installers_ && data_->PlacementRegistrations()) {
        installers_->AddPlacements(*data_->Placements(), data_->PlacementRegistrations());
    }
    const std::weak_ptr<GameManagerSide> modes = modes_;
    data_->CreatePlayer(shell_, [modes]() -> std::shared_ptr<Modes::GameManager> {
        const auto held = modes.lock();
        return held ? held->Manager() : nullptr;
    });
    if (installers_) {
        installers_->AddSceneManagers();
    }
    // A pause writes the save at once.
    MessengerExtensions::Register<OnApplicationPauseMessage>(*context_.Messenger, *this,
                                                             [](PlayGame& game, OnApplicationPauseMessage& message) {
                                                                 if (message.Pause() && !game.disposed_) {
                                                                     game.data_->SaveNow();
                                                                 }
                                                             });
    // Memberships that hang on the player's level (the pre-game boosters' "won a level") change with it: the
    // next question asked of the segments rebuilds them instead of answering from the last second's snapshot.
    MessengerExtensions::Register<Tillora::PlayerLevelChangedMessage>(
        *context_.Messenger, *this, [](PlayGame& game, Tillora::PlayerLevelChangedMessage&) {
            if (game.data_->Segments()) {
                game.data_->Segments()->Invalidate();
            }
        });
}

Task<> PlayGame::BuildConfigurationAsync(std::string address, CancellationToken cancellationToken) {
    return BuildConfigurationAsync(shared_from_this(), std::move(address), std::move(cancellationToken));
}

Task<> PlayGame::BuildConfigurationAsync(std::shared_ptr<PlayGame> self, std::string address,
                                         CancellationToken cancellationToken) {
    auto built = self->data_->BuildConfigurationAsync(std::move(address), Language, std::move(cancellationToken));
    // Texts read again (the configuration built anew) are shared in place of the game's earlier ones.
    if (co_await built) {
        self->shell_->ShareTexts(self->data_->Texts());
    }
}

ServiceCompositionParts PlayGame::ServiceParts(CancellationToken cancellationToken) {
    ServiceCompositionParts parts;
    if (installers_) {
        installers_->AddServiceParts(parts);
    }
    const std::weak_ptr<GameFeatureComposition> features = features_;
    data_->AddServiceParts(parts, std::move(cancellationToken), [features]() -> std::shared_ptr<FeatureComposition> {
        const auto held = features.lock();
        return held ? held->ComposedFeatures() : nullptr;
    });
    return parts;
}

void PlayGame::InitPlacements(AMPlacements& wiring) {
    // The placements a level raises exist even where no action listens on them yet.
    const auto& placements = data_->Placements();
    for (const char* placement :
         {"AppLoaded", "LevelStarted", "LevelCompleted", "LevelFailed", "LevelQuit", "WrongWord"}) {
        if (std::shared_ptr<Placement> existing; !placements->TryGetPlacement(placement, existing)) {
            placements->AddPlacement(placement);
        }
    }
    if (const auto& registrations = data_->PlacementRegistrations()) {
        registrations->HandTo(wiring);
    }
}

Task<> PlayGame::InitServicesAsync(CancellationToken cancellationToken) {
    return InitServicesAsync(shared_from_this(), std::move(cancellationToken));
}

Task<> PlayGame::InitFeaturesAsync(CancellationToken) {
    // Synchronous: the data these read came before the features were composed. The screens over them are the
    // presentation's (CreatePresentation).
    if (installers_) {
        installers_->InitFeatures();
    }
    return Task<>::CompletedTask();
}

Task<> PlayGame::ReadFeatureDataAsync(CancellationToken cancellationToken) {
    return ReadFeatureDataAsync(shared_from_this(), std::move(cancellationToken));
}

Task<> PlayGame::InitServicesAsync(std::shared_ptr<PlayGame> self, CancellationToken cancellationToken) {
    // The service composition has made the segments, the payment pages, the purchase manager and the coin
    // prices (ServiceParts and the installers' parts); what they read is read here.
    auto segments = self->data_->ReadSegmentsAsync(cancellationToken);
    co_await segments;
    if (self->installers_) {
        // The purchasing part reads the payment pages and installs the cards' services.
        auto read = self->installers_->ReadServiceDataAsync(cancellationToken);
        co_await read;
    }
    self->CreateLevelServices();
    auto costs = self->data_->ReadSkuCostsAsync(cancellationToken);
    co_await costs;
    if (self->installers_) {
        // The farm's task services, over the level services.
        auto completed = self->installers_->CompleteServicesAsync(cancellationToken);
        co_await completed;
    }
}

void PlayGame::CreateLevelServices() {
    // The level plugins' services; the live-operations features a level's plugins read join them once they are
    // composed (GameFeatureComposition).
    shell_->PluginServices()
        .Add<Analytics::IAnalyticsProvider>(data_->Analytics())
        .Add<IPlayer>(data_->Record())
        .Add<INetworkReachability>(GameConnectionReachability::OfRoot())
        .Add<Logging::ILoggerFactory>(context_.LoggerFactory)
        .Add<IMessenger>(context_.Messenger)
        .Add<IAppInfo>(std::static_pointer_cast<IAppInfo>(data_->ApplicationInfo()));
    // The level services (compose/LevelServicesInstaller) and the bonus words (their installer), composed as the
    // feature's seam.
    if (installers_) {
        installers_->BeginLevelServices();
    }
    MessengerExtensions::Register<LevelCompletedMessage>(
        *context_.Messenger, *this,
        [](PlayGame& game, LevelCompletedMessage& message) { game.modes_->OnLevelCompleted(message.LevelIndex()); });
    modes_->SetManager(CreateGameManager());
    // The root hands it out as AM::GameManager and initialises it as it registers (also without a root).
    AM::Register(modes_->Manager());
    // The parts over the game manager, then the puzzle loader over them all.
    if (installers_) {
        installers_->InstallLevelServices();
    }
}

Task<> PlayGame::ReadFeatureDataAsync(std::shared_ptr<PlayGame> self, CancellationToken cancellationToken) {
    auto wordGame = GameFeatureComposition::ReadWordGameDataAsync(self->features_, cancellationToken);
    co_await wordGame;
    if (self->installers_) {
        auto installed = self->installers_->ReadFeatureDataAsync(cancellationToken);
        co_await installed;
    }
}

Task<> PlayGame::ComposeFeatures(AM& root, CancellationToken cancellationToken) {
    features_->RegisterServices(root);
    FeatureCompositionSetup setup = features_->Setup();
    // The seams of the parts installed beside the game (its own seams' objects, the bonus words).
    if (installers_) {
        installers_->AddFeatures(setup);
    }
    return features_->Compose(root, std::move(setup), std::move(cancellationToken));
}

void PlayGame::CreateScreens() {
    Engine::GameObject* root = Engine::GameObject::Create("UI");
    root->AddComponent<Engine::UI::Canvas>()->SetReferenceResolution({1080, 1920});
    Engine::Object::DontDestroyOnLoad(root);
    uiRoot_.Reset(root);

    if (installers_) {
        installers_->InstallScreens(*root);
        // The popup manager over every part's popups (compose/PopupManagerInstaller), then what draws above them.
        installers_->InstallPopups(*root);
        installers_->InstallOverPopups(*root);
    }
    modes_->ListenToLobbyAndBack();
}

void PlayGame::AppLoaded() {
    if (!disposed_) {
        modes_->AppLoaded();
    }
}

void PlayGame::Dispose() {
    if (disposed_) {
        return;
    }
    disposed_ = true;
    data_->StopSaving();
    // A level still up holds the game manager, which holds it: the manager lets go of it first.
    modes_->BeginDispose();
    // A farm still loading into the cache in the background ends with the game.
    if (FarmScene* farm = FoundFarmScene(); farm && farm->BackgroundLoader()) {
        farm->BackgroundLoader()->Stop();
    }
    // The composed features stay with the root; their callbacks into the composition answer nothing now.
    features_->Release();
    // Registrations never handed to the root's wiring hold the game's services.
    data_->DropRegistrations();
    // The installed parts let go (the word definitions hold the game manager, which holds this game); the farm, its
    // switch and its re-choice go with their registration, the farm's task services last.
    if (installers_) {
        installers_->Release();
    }
    Effects::EffectEnvironment::Install(nullptr);
    modes_->Unsubscribe();
    MessengerExtensions::UnregisterAll(*context_.Messenger, *this);
    data_->DisposeCollections();
    // The save manager, the game manager, the level services and the level plugins' services hold the game's
    // parts: let go of them so that nothing keeps them alive after the application.
    modes_->ReleaseManager();
    shell_->ReleaseServices();
    if (installers_) {
        installers_->EndLevelServices();
    }
    data_->ReleaseSaves();
}

} // namespace Corvella::App
