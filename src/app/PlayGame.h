#pragma once

// The game the executable plays: the start-up data (the save and the player, the configuration), the level plugins'
// services, the game manager over the lobby and the level screen, and the installers of every other part
// (compose/GameInstallers.cpp), whose phases it runs as the application root drives its start-up through the game's
// steps (GameSteps), phase by phase (PlayGame.cpp says what each builds). What the installers made the parts find on
// the root by interface (compose/I*.h).
//
// Main thread only. Owned by a std::shared_ptr (the level start and the services hold weak ones).

#include "app/GameContext.h"
#include "app/features/FeatureCompositionSetup.h"

#include "backend/http/HttpClientFactory.h"
#include "backend/localization/ILocalizationProvider.h"
#include "framework/app/ConfigurationRoot.h"
#include "framework/app/IMessenger.h"
#include "framework/app/IUpdateProvider.h"
#include "framework/app/ServiceRegistry.h"
#include "framework/core/CancellationToken.h"
#include "framework/core/Clock.h"
#include "framework/core/Random.h"
#include "framework/core/Task.h"
#include "framework/logging/ILoggerFactory.h"
#include "platform/engine/GameObject.h"
#include "puzzle/plugins/GameMode.h"
#include "puzzle/plugins/ITilloraPluginContext.h"
#include "save/IApplicationShell.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The game's parts, held by pointer; their headers are included where they are used.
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
}
namespace Corvella::Segments {
class SegmentCollection;
}
namespace Corvella::Tillora {
class PlacementCollection;
class Player;
class Player2;
class SkuCostProvider;
class IInGameBoostersFeature;
struct ServiceCompositionParts;
class ILocalNotifications;
class IBoostersPurchasingFeature;
class FarmDataCollection_SO;
} // namespace Corvella::Tillora
namespace Corvella::App::Modes {
class GameManager;
class ReminderNotifications;
} // namespace Corvella::App::Modes

namespace Corvella::App {
class AM;
class AMPlacements;
class FeatureComposition;
class GameApplicationInfo;
class GameInstaller;
class GameInstallers;
class GamePlacementRegistrations;
class PlayerSaveBridge;
class RootEventManager;

// The modes the game switches between, as the game manager names them.
using Tillora::GameMode;
using Tillora::LevelType;

class PlayGame final : public Tillora::ITilloraPluginContext,
                       public Tillora::Save::IApplicationShell,
                       public std::enable_shared_from_this<PlayGame> {
public:
    // The language of the game's texts and levels.
    static constexpr const char* Language = "en";

    using Context = GameContext;

    // ArgumentNullException for a missing logger factory, messenger, HTTP stack, clock, random source or
    // application information.
    static std::shared_ptr<PlayGame> Create(Context context);
    ~PlayGame() override;
    // The installers of the parts composed outside this object (compose/GameInstallers.cpp), run at the phases
    // below; given once, before InitPlayer.
    void Install(std::vector<std::unique_ptr<GameInstaller>> installers);

    // The start-up phases, in this order (PlayGame.cpp); each logs what it cannot build and goes on.
    void InitPlayer();
    // `address`: the configuration archive's address on its server (the request query included); empty: none.
    Task<> BuildConfigurationAsync(std::string address, CancellationToken cancellationToken);
    Task<> InitServicesAsync(CancellationToken cancellationToken);
    Task<> InitFeaturesAsync(CancellationToken cancellationToken);
    // The presentation (GamePresentation.cpp), once the features are composed: the screens, the lobby with its
    // HUD and farm UI controller, the popups, the story layer, the farm, the lobby's tasks, the end of a level
    // and the seasonal room's view; then the scene components among them registered with the root (AM::Register),
    // each initialised as the root's table says. Without the level services (a failed services step) nothing is
    // built and false is returned.
    bool CreatePresentation();
    const std::shared_ptr<Screens::IFarmDataSet>& ScreensFarmData() const { return screensFarmData_; }
    // Hands the game's placement registrations to the root's wiring (which runs them in its order).
    void InitPlacements(AMPlacements& wiring);
    // The game has loaded: what waits for that moment runs now (the message of a farm load that ended
    // incomplete), and the lobby shows.
    void AppLoaded();

    // Shows the lobby.
    void Start();
    // Retries a failed push of the save.
    void RetryPendingPush();
    // What the level screens' part builds a level over (null before the steps that make them).
    const std::shared_ptr<const Localization::ILocalizationProvider>& Texts() const { return localization_; }
    const std::shared_ptr<Tillora::SkuCostProvider>& SkuCosts() const { return skuCosts_; }
    const std::shared_ptr<Tillora::IInGameBoostersFeature>& InGameBoosters() const { return inGameBoosters_; }
    // The switch to another farm (compose/IGameFarm.h's; false without a farm switch, logged).
    Task<bool> SwitchToFarm(const std::string& farmType);
    // Writes the save file now (leaving, pausing).
    void SaveNow();
    void Dispose();

    const std::shared_ptr<Modes::GameManager>& Manager() const { return gameManager_; }
    const std::shared_ptr<Tillora::Player>& Profile() const { return player_; }
    const std::shared_ptr<Tillora::Save::SaveManager>& Saves() const { return saveManager_; }
    const std::shared_ptr<Tillora::Player2>& Record() const { return player2_; }
    // The configuration and the application information (null before InitPlayer and the configuration step).
    const std::shared_ptr<ConfigurationRoot>& Configuration() const { return configuration_; }
    const std::shared_ptr<Data::IDataProvider>& ConfigurationArchive() const { return configurationArchive_; }
    const std::shared_ptr<GameApplicationInfo>& ApplicationInfo() const { return appInfo_; }
    // What the game's parts send their analytics through: the root's event manager (RootEventManager).
    std::shared_ptr<Analytics::IAnalyticsProvider> Analytics() const;
    // The parts of the service composition the game builds (PlayGameServiceParts.cpp): the state factory, the image
    // loader, the placements, the share service, the offline cloud client with the inbox and the start-up's
    // sign-in, and over the configuration archive the SKU costs, the segments and the payment pages; the
    // purchase manager over the desktop's billing stand-in. InitServicesAsync then reads what they start.
    Tillora::ServiceCompositionParts ServiceParts(CancellationToken cancellationToken);
    const std::shared_ptr<Tillora::PlacementCollection>& Placements() const { return placements_; }
    const std::shared_ptr<Segments::SegmentCollection>& Segments() const { return segments_; }
    // The built-in farm data set (null before InitPlayer).
    const std::shared_ptr<Tillora::FarmDataCollection_SO>& FarmData() const { return farmData_; }
    // The text of the configuration archive's data set of that tag; none when it does not read (logged).
    Task<std::optional<std::string>> ReadDataSetAsync(std::string tag, CancellationToken cancellationToken);
    // The configuration value of that key, or none.
    std::optional<std::string> ConfigurationValue(const std::string& key) const;
    // The lobby's Play: the level starts through the farm switch controller (the game manager without one).
    void PlayFromLobby();
    // The root the features were composed on, as the lobby's states read it (null before the features step).
    const std::shared_ptr<IServiceProvider>& FeatureRoot() const { return featureRoot_; }
    // The word-game feature's state written into the player's feature states.
    void StoreWordGameState();

    // The game's side of the game manager's switches (GameModes.cpp drives them).
    // The sound "level_loading" of a switch into a level.
    void PlayLevelLoadingSound();
    // The lobby over the farm and its interface.
    void ShowVistara();
    void HideVistara();
    // The saga level the player picked.
    std::int32_t SelectedSagaLevel() const;

    // ITilloraPluginContext
    States::IServiceProvider& ServiceProvider() override { return services_; }
    // That provider's registry, which the installers add the level plugins' services to.
    ServiceRegistry& PluginServices() { return services_; }
    std::shared_ptr<Tillora::IPlayerInventory> PlayerInventory() override;
    std::shared_ptr<Tillora::IWordGameFeature> WordGameFeature() override;
    std::shared_ptr<Tillora::IPreGameBoosterController> PreGameBoosterController() override;
    // The farm switch controller; none without a farm.
    std::shared_ptr<Tillora::IVistaraSwitchController> SwitchController() override;
    std::shared_ptr<Logging::ILogger> WordGameLogger() override { return wordGameLogger_; }
    // The level screen now loaded; none without one (a handle kept after the screen is released locks to none).
    std::shared_ptr<Tillora::IWordGame> WordGame() override;

    // IApplicationShell
    std::filesystem::path PrivateDataPath() const override { return context_.DataPath; }
    std::int32_t VersionCodeNoPatch() const override { return context_.VersionCode / 100; }
    // Through the root's farm reload while a root lives; without one an adopted save waits for the next start
    // and the farm is shown again.
    void ReinitObjects() override;
    void ReloadVistara() override;
    // The restored save's sound and music switches (compose/MusicInstaller's).
    void ReloadAudioSwitches() override;
    // Hands the root what its farm reload resets of this game (GameModesReload.cpp); the hooks hold it weakly.
    void ConnectFarmReload(AM& root);
    // The root's reminders over these notifications, this game's daily word puzzle and texts (PlayGameReminders.cpp);
    // null without notifications.
    std::shared_ptr<Modes::ReminderNotifications>
    CreateReminders(AM& root, std::shared_ptr<Tillora::ILocalNotifications> notifications);
    void InvokePlacement(std::string_view placement) override;
    // The message that the player's progress is not being saved; the game goes on.
    void ReportSavesFailing() override;
    bool IsSignInConflictSettled() const override { return true; }
    std::optional<std::string> LoadTextResource(std::string_view name) override;
    void LoadInitScene() override;

private:
    explicit PlayGame(Context context);

    static Task<> InitServicesAsync(std::shared_ptr<PlayGame> self, CancellationToken cancellationToken);
    static Task<> InitFeaturesAsync(std::shared_ptr<PlayGame> self, CancellationToken cancellationToken);
    void CreatePlayer();
    Task<> CreateSegmentsAsync(CancellationToken cancellationToken);
    void CreateLevelServices();
    void CreateScreens();
    void OnLevelCompleted(std::int32_t level);
    // The back key (left to a popup that is showing): in a level, the level screen's way out; on the start
    // screen, the exit popup.
    void OnBack();

    Context context_;
    std::shared_ptr<Logging::ILogger> logger_;
    std::shared_ptr<Logging::ILogger> wordGameLogger_;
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
    ServiceRegistry services_;
    std::shared_ptr<Modes::GameManager> gameManager_;
    // The game manager's view of this game (GameModes.h).
    friend class GameModes;
    friend class GameModeFarms;
    // The game manager over this game's screens, popups, farms and placements, initialised (GameModes.cpp).
    std::shared_ptr<Modes::GameManager> CreateGameManager();
    // The built-in farm data set, and its seasonal rooms as the new-content badges read them.
    std::shared_ptr<Tillora::FarmDataCollection_SO> farmData_;
    std::shared_ptr<Screens::IFarmDataSet> screensFarmData_;

    Engine::ObjectPtr<Engine::GameObject> uiRoot_;
    std::shared_ptr<Tillora::PlacementCollection> placements_;
    // The registrations the game's parts make, kept for the root's placement wiring.
    std::shared_ptr<GamePlacementRegistrations> placementRegistrations_;
    std::shared_ptr<Tillora::SkuCostProvider> skuCosts_;
    std::unique_ptr<GameInstallers> installers_;
    // The in-game boosters campaign of the configuration ("inGameBoosters").
    std::shared_ptr<Tillora::IInGameBoostersFeature> inGameBoosters_;
    // The level whose completion the lobby tells next.
    std::optional<std::int32_t> completedLevel_;
    EventSubscription playSubscription_;
    EventSubscription backSubscription_;
    bool disposed_ = false;

    // --- the live-operations features composed on the root (PlayGameFeatures.cpp) ---
public:
    // The settings and saved states of the game's own features (the word game, the in-game boosters, the bonus
    // words, the seasonal rooms), read before they are composed.
    Task<> ReadFeatureDataAsync(CancellationToken cancellationToken);
    // The root's feature composition over this game (its hooks hold the game weakly), after the root
    // registrations it reads that the game makes; returns the collection's initialization.
    Task<> ComposeFeatures(AM& root, CancellationToken cancellationToken);
    // The composed features (null before ComposeFeatures and after Dispose).
    const std::shared_ptr<FeatureComposition>& ComposedFeatures() const noexcept { return features_; }
    // The composition's boosters purchasing (made by the boosters' installer; null before the features step).
    std::shared_ptr<Tillora::IBoostersPurchasingFeature> BoostersPurchasing();

private:
    static Task<> ReadFeatureDataAsync(std::shared_ptr<PlayGame> self, CancellationToken cancellationToken);
    FeatureCompositionSetup FeatureSetup();
    void RegisterFeatureServices(AM& root);
    // What the level's plugins read of the composed features.
    void AddLevelFeatures();
    std::shared_ptr<FeatureComposition> features_;
    // The root the features were composed on, as the lobby's states read it (not owned).
    std::shared_ptr<IServiceProvider> featureRoot_;
};

} // namespace Corvella::App
