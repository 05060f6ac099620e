#pragma once

// AM, the application root and the application in one object: the engine component of the first scene,
// derived from the framework's EngineApplicationRoot, which answers its own CreateApplication with itself. It
// owns the type-keyed registry (AMServiceRegistry, keys in registration order), the three shared action
// queues, the feature collection, the application, configuration and analytics information the backend and
// analytics read, the per-frame work of the product layer (placements, in-game notifications, lazy
// updatables, the last-run time, session seconds, features; the local save in the late frame under its
// cool-down) and the start-up sequence (AMStartup.cpp) with the first farm load (AMFarmStart.cpp).
//
// What it builds through the platform and the game's compositions comes from its steps (IAMSteps); its scene
// settings are AMSettings. Main thread only.

#include "app/root/AMFeaturePausing.h"
#include "app/root/AMMessageReactions.h"
#include "app/root/AMPlacements.h"
#include "app/root/AMServiceRegistry.h"
#include "app/root/AMSettings.h"
#include "app/root/AMSteps.h"
#include "app/root/IAMFarmScene.h"
#include "app/root/IAMModeComponents.h"

#include "analytics/IAnalyticsProvider.h"
#include "backend/cloud/IAnalyticsInfo.h"
#include "backend/config/IAppInfo.h"
#include "farm/data/IFarmDataSet.h"
#include "framework/app/AsyncActionQueue.h"
#include "framework/app/EngineApplicationRoot.h"
#include "framework/app/IUpdatable.h"
#include "framework/core/Task.h"
#include "framework/device/AppIdentifiers.h"
#include "platform/engine/Object.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace Assets::Heartwell::Scripts {
class LivesManagerLogic;
}
namespace Corvella::Features {
class FeatureCollection;
}
namespace Corvella::Popups {
class PopupManager;
}
namespace Corvella::Larkspire {
class ScreenManager;
}
namespace Corvella::Story {
class NovelController;
class NLCharacterController;
class DialogManager;
class TutorialController;
class InGameTutorialController;
class ICharacterLoader;
class ScriptManager;
} // namespace Corvella::Story
namespace Corvella::Tillora::Rechoice {
class ChangeChoiceController;
}
namespace Corvella::Lexiweave {
class PreGameBoostersDataHolderComponent;
class PreGameBoosterController;
} // namespace Corvella::Lexiweave
namespace Corvella::Audio {
class AudioController;
}
namespace Corvella::Tillora {
class MovesController;
class UIVistaraHUD;
class VistaraUIController;
class VistaraSwitchController;
class OutOfMovesController;
class SortingController;
class PinchZoom;
class SceneCamera;
} // namespace Corvella::Tillora
namespace Corvella::Tillora::Presentation {
class CoinController;
}
namespace Corvella::Http {
class HttpConnectionStatusHandler;
}
namespace Corvella::Tillora {
class PlacementCollection;
class FarmBackgroundLoader;
} // namespace Corvella::Tillora
namespace Corvella::Engine {
class GameObject;
}
namespace Corvella::Tillora::Save {
class SaveManager;
}

namespace Corvella::App {

class FarmReload;

// How AM.Register initialises a registered component.
enum class AMInitOn : std::int32_t { Nothing = 0, Argument = 1, Stored = 2 };

class AM : public EngineApplicationRoot,
           public IApplication,
           public IEngineApplicationEvents,
           public IAppInfo,
           public Cloud::IAnalyticsInfo,
           public Tillora::IFarmDataSet {
public:
    static constexpr const char* Tag = "App";
    static constexpr std::int32_t MaxLoadTime = 30;
    static constexpr float SessionEndTimeTimeout = 20.0f;
    static constexpr const char* ConfigFileName = "content.zip";
    static constexpr const char* LocalConfigFileName = "Configuration.zip";
    static constexpr const char* LastSessionTimeKey = "LastSessionTime";
    static constexpr const char* DegradedModeKey = "degraded_mode";
    static constexpr std::int32_t DegradedSystemMemoryMb = 2500;
    static constexpr std::int32_t DegradedGraphicsMemoryMb = 1024;
    static constexpr float DegradedResolutionScale = 0.6f;
    static constexpr std::int64_t ConfigurationWaitMs = 2000;

    AM(std::shared_ptr<IAMSteps> steps, AMSettings settings, std::shared_ptr<Corvella::BuildInfo> buildInfo = nullptr);
    ~AM() override;

    // The root, or null while none exists (or once it is destroyed).
    static AM* Instance() noexcept;
    // Forces degraded mode at wake-up (a debug scene sets it).
    static bool staticForceDegradedMode;

    // Registry.
    ServiceObject GetServiceObject(std::type_index type) override;
    std::shared_ptr<void> GetService(std::type_index type) override { return GetServiceObject(type).Pointer(); }
    template <typename T> std::shared_ptr<T> GetService() { return GetServiceObject(typeid(T)).template As<T>(); }
    // InvalidOperationException for a second registration under T. The game manager and the music switcher are
    // scene components, registered through the static Register below.
    template <typename T>
    requires(!std::is_base_of_v<IAMGameManager, T> &&
             !std::is_base_of_v<IAMMusicSwitcher, T>) void Register(std::shared_ptr<T> service) {
        services_.Register<T>(std::move(service));
    }
    const AMServiceRegistry& Services() const noexcept { return services_; }
    // A part of the composed game, found by its key type like any service: registered without its disposal, which
    // is the game's (the game lets go of its parts and removes them before the root disposes the rest).
    // InvalidOperationException for a second registration under T.
    template <typename T> void RegisterPart(std::shared_ptr<T> part) {
        services_.Register(std::type_index(typeid(T)), ServiceObject::Of<T>(std::move(part)));
    }
    // The registration under `type` goes (nothing without one).
    void Unregister(std::type_index type) { services_.Remove(type); }

    // Scene components: stored while the root object is alive, then initialised on the argument or on the
    // stored value as `on` says (without a root nothing is stored, so nothing is initialised on the stored
    // side). Engine components are held by the engine's liveness test, shared objects weakly.
    template <typename T>
    static void RegisterComponent(T* component, AMInitOn on = AMInitOn::Nothing,
                                  const std::function<void(T&)>& init = {}) {
        if (AM* root = AliveInstance()) {
            ComponentEntry& entry = root->components_[std::type_index(typeid(T))];
            entry.Object.Reset(component);
            entry.Shared.reset();
            entry.Raw = component;
            entry.IsShared = false;
            ++entry.Registrations;
        }
        InitComponent<T>(component, on, init);
    }
    template <typename T>
    static void RegisterComponent(const std::shared_ptr<T>& component, AMInitOn on = AMInitOn::Nothing,
                                  const std::function<void(T&)>& init = {}) {
        if (AM* root = AliveInstance()) {
            ComponentEntry& entry = root->components_[std::type_index(typeid(T))];
            entry.Object.Reset(nullptr);
            entry.Shared = component;
            entry.Raw = component.get();
            entry.IsShared = true;
            ++entry.Registrations;
        }
        InitComponent<T>(component.get(), on, init);
    }
    // The component registered as T while it lives, or null (also without a root).
    template <typename T> static T* Component() {
        AM* root = Instance();
        if (!root) {
            return nullptr;
        }
        const auto found = root->components_.find(std::type_index(typeid(T)));
        if (found == root->components_.end()) {
            return nullptr;
        }
        const ComponentEntry& entry = found->second;
        if (entry.IsShared) {
            return entry.Shared.expired() ? nullptr : static_cast<T*>(entry.Raw);
        }
        return entry.Object ? static_cast<T*>(entry.Raw) : nullptr;
    }
    template <typename T> static std::shared_ptr<T> SharedComponent() {
        AM* root = Instance();
        if (!root) {
            return nullptr;
        }
        const auto found = root->components_.find(std::type_index(typeid(T)));
        if (found == root->components_.end() || !found->second.IsShared) {
            return nullptr;
        }
        return std::static_pointer_cast<T>(found->second.Shared.lock());
    }
    // How many times a component registered as T was stored by this root (0 without a root).
    template <typename T> static std::int32_t RegistrationCount() {
        AM* root = Instance();
        if (!root) {
            return 0;
        }
        const auto found = root->components_.find(std::type_index(typeid(T)));
        return found == root->components_.end() ? 0 : found->second.Registrations;
    }
    // The root while its object is alive (not being destroyed), else null.
    static AM* AliveInstance() noexcept;

    // The scene components of the game (AMSceneComponents.cpp): their registration as their table says and
    // their accessors, null while no root exists.
    static void Register(::Assets::Heartwell::Scripts::LivesManagerLogic* component);
    static void Register(Popups::PopupManager* component);
    static void Register(Tillora::MovesController* component);
    static void Register(Story::NovelController* component);
    static void Register(Larkspire::ScreenManager* component);
    static void Register(const std::shared_ptr<Tillora::VistaraSwitchController>& component);
    static void Register(Tillora::UIVistaraHUD* component);
    static void Register(Tillora::VistaraUIController* component);
    static void Register(Tillora::Presentation::CoinController* component);
    static void Register(Tillora::OutOfMovesController* component);
    static void Register(Lexiweave::PreGameBoostersDataHolderComponent* component);
    static void Register(Tillora::SortingController* component);
    static void Register(const std::shared_ptr<IAMGameManager>& component);
    static void Register(const std::shared_ptr<Story::TutorialController>& component);
    static void Register(Story::NLCharacterController* component);
    static void Register(Story::DialogManager* component);
    static void Register(Tillora::Rechoice::ChangeChoiceController* component);
    static void Register(const std::shared_ptr<IAMMusicSwitcher>& component);
    static void Register(const std::shared_ptr<Story::InGameTutorialController>& component);
    // The scene managers the service composition initialises (its scene managers' step): registered, not
    // initialised, before the composition runs. The farm camera is the scene's (SceneCamera), to which each
    // loaded farm's camera attaches; PinchZoom() is that attached camera.
    static void Register(Audio::AudioController* component);
    static void Register(const std::shared_ptr<Lexiweave::PreGameBoosterController>& component);
    static void Register(const std::shared_ptr<Story::ScriptManager>& component);
    static void Register(const std::shared_ptr<Tillora::SceneCamera>& component);
    static Audio::AudioController* AudioController();
    static std::shared_ptr<Lexiweave::PreGameBoosterController> PreGameBoosterController();
    static std::shared_ptr<Story::ScriptManager> ScriptManager();
    static std::shared_ptr<Tillora::SceneCamera> SceneCamera();
    static Tillora::PinchZoom* PinchZoom();
    static ::Assets::Heartwell::Scripts::LivesManagerLogic* LivesManagerLogic();
    static Popups::PopupManager* PopupManager();
    static Tillora::MovesController* Current_Context_MovesController();
    static Story::NovelController* NovelController();
    static Larkspire::ScreenManager* ScreenManager();
    static std::shared_ptr<Tillora::VistaraSwitchController> VistaraSwitchController();
    static Tillora::UIVistaraHUD* UIVistaraHUD();
    static Tillora::VistaraUIController* VistaraUIController();
    static Tillora::Presentation::CoinController* CoinController();
    static Tillora::OutOfMovesController* OutOfMovesController();
    static Lexiweave::PreGameBoostersDataHolderComponent* PreGameBoostersDataHolderComponent();
    static Tillora::SortingController* SortingController();
    static std::shared_ptr<IAMGameManager> GameManager();
    static std::shared_ptr<Story::TutorialController> TutorialController();
    static Story::NLCharacterController* NLCharacterController();
    static Story::DialogManager* DialogManager();
    static Tillora::Rechoice::ChangeChoiceController* ChangeChoiceController();
    static std::shared_ptr<Story::InGameTutorialController> InGameTutorialController();
    // The story characters' loader of the registry (ICharacterLoader); null without a root or a loader.
    static std::shared_ptr<Story::ICharacterLoader> CharacterLoader();
    // The one farm loader and the background download of a farm's content over it, as the service composition
    // made them; null without a root, or while (or when) the composition has not made them.
    static std::shared_ptr<Tillora::IFarmLoader> FarmLoader();
    static std::shared_ptr<Tillora::FarmBackgroundLoader> FarmBackgroundLoader();
    void SetFarmLoader(std::shared_ptr<Tillora::IFarmLoader> loader) { farmLoader_ = std::move(loader); }
    void SetFarmBackgroundLoader(std::shared_ptr<Tillora::FarmBackgroundLoader> loader) {
        farmBackgroundLoader_ = std::move(loader);
    }
    // The crash-report API; null without a root and while the root object is being destroyed.
    static std::shared_ptr<Logging::ICrashlyticsApi> CrashlyticsApi();
    // The root session's running time; zero without a root.
    static std::chrono::nanoseconds SessionTime();

    // IApplication
    Task<> InitializeAsync(CancellationToken cancellationToken) override;
    void Dispose() override;
    IServiceProvider* ServiceProvider() override { return this; }
    std::shared_ptr<Logging::ILogger> Logger() const override { return EngineApplicationRoot::Logger(); }
    std::shared_ptr<Logging::ILoggerFactory> LoggerFactory() const override {
        return EngineApplicationRoot::LoggerFactory();
    }
    std::shared_ptr<IMessenger> Messenger() const override { return EngineApplicationRoot::Messenger(); }
    std::shared_ptr<IHttpClientFactory> HttpClientFactory() const override {
        return EngineApplicationRoot::HttpClientFactory();
    }

    // IEngineApplicationEvents (the framework root forwards the engine's calls).
    void OnCreated() override;
    void OnStarted() override;
    void OnDestroyed() override;
    void OnFocusChanged(bool focus) override;
    void OnPauseChanged(bool pause) override;
    void OnFrame() override;
    void OnLateFrame() override;

    // IAppConfig
    std::string UserTag() const override { return settings_.Config.UserTag; }
    std::string VersionTag() const override { return versionTag_; }
    std::string PlatformTag() const override { return platformTag_; }
    std::string WordDefinitionsUrl() const override;
    std::string AssetsUrl() const override { return settings_.Config.AssetsUrl; }
    std::string CredentialsUrl() const override;
    std::string ServicesUrl() const override;
    std::string FirebaseUsersDatabaseUrl() const override { return settings_.Config.FirebaseUsersDatabaseUrl; }
    std::string FirebaseUsersShardDatabaseUrl() const override {
        return settings_.Config.FirebaseUsersShardDatabaseUrl;
    }
    std::string FirebaseGiftsDatabaseUrl() const override { return settings_.Config.FirebaseGiftsDatabaseUrl; }
    std::string FirebaseInternalDatabaseUrl() const override { return settings_.Config.FirebaseInternalDatabaseUrl; }

    // IAppInfo
    std::string LoadingFunnelId() const override { return loadingFunnelId_; }
    std::string GameFunnelId() const override { return gameFunnelId_; }
    // "in_level", "lobby" or "seasonal" for the registered game manager's mode; none without a game manager.
    std::optional<std::string> GameModeId() const override;
    std::string SessionId() const override { return sessionId_; }
    std::string PlatformName() const override { return platformName_; }
    std::optional<std::string> Idfa() const override { return idfa_; }
    std::string VersionStr() const override;
    std::int32_t VersionCode() const override { return versionCode_; }
    bool IsInitialized() const override { return EngineApplicationRoot::IsInitialized(); }
    bool IsRelease() const override { return isRelease_; }
    bool IsDegradedMode() const override { return degradedMode_; }
    bool IsAdvertisingTrackingEnabled() const override { return true; }
    // The registered game manager's mode is a word, bonus or pvp level (false without a game manager).
    bool IsInLevel() const override;

    // IAnalyticsInfo
    std::string CurrentFarm() const override;
    std::string CurrentTaskCategory() const override;
    std::string LastTask() const override;
    bool IsPass() const override { return analyticsSources_.IsPass && analyticsSources_.IsPass(); }
    bool StorySkip() const override { return analyticsSources_.StorySkip && analyticsSources_.StorySkip(); }
    // The registered lives logic's current lives, -1 without one.
    std::int32_t Lives() const override;
    bool SoundEnabled() const override { return analyticsSources_.Sound && analyticsSources_.Sound(); }
    bool MusicEnabled() const override { return analyticsSources_.Music && analyticsSources_.Music(); }

    // IFarmDataSet over the loaded farm data (empty before it is loaded).
    const std::vector<Tillora::FarmDataPtr>& Farms() const override;
    const std::vector<Tillora::FarmDataPtr>& Seasonals() const override;
    const std::vector<Tillora::FarmDataPtr>& CombinedData() const override;

    // The farm loader's context: the farm switch controller has registered, and the folder it keeps the active
    // farm in (null without a switch controller).
    static bool IsVistaraLoaded();
    static Engine::GameObject* FarmParentTransform();

    // Further properties.
    // True on the first session of this installation; the setter ignores its value.
    bool IsFirstRun() const;
    void SetIsFirstRun(bool) {}
    std::int32_t VersionCodeNoPatch() const { return versionCode_ / 100; }
    std::int32_t SessionTimeInSeconds() const noexcept { return sessionTimeInSeconds_; }
    std::int32_t LastSessionTime() const noexcept { return lastSessionTime_; }
    // The downloadable scene content's base address (logged as "[App] Addressables content URL: ...").
    std::string ContentUrl() const;
    // The remote configuration's string of that key, or none (set by the configuration step).
    void SetRemoteStrings(std::function<std::optional<std::string>(const std::string&)> strings) {
        remoteStrings_ = std::move(strings);
    }
    void SetGameFunnelId(std::string id) { gameFunnelId_ = std::move(id); }
    void SetIdfa(std::optional<std::string> idfa) { idfa_ = std::move(idfa); }
    struct AnalyticsSources {
        std::function<std::string()> CurrentFarm;
        std::function<std::string()> CurrentTaskCategory;
        std::function<std::string()> LastTask;
        std::function<bool()> IsPass;
        std::function<bool()> StorySkip;
        std::function<bool()> Sound;
        std::function<bool()> Music;
        // "application_loaded": the purchasing service is initialized; the configuration is the default one.
        std::function<bool()> IapInitialized;
        std::function<bool()> IsDefaultConfigs;
    };
    // Fills the sources that `sources` names and keeps the others, so that each part of the game sets its own.
    void SetAnalyticsSources(AnalyticsSources sources);
    // The real time since the process started at the root's wake-up and at its start (seconds; zero before).
    float AwakeTimer() const noexcept { return awakeTimer_; }
    float StartTimer() const noexcept { return startTimer_; }

    // Degraded mode. InitDegradedMode decides at wake-up (and scales the screen); UpdateDegradedMode stores or
    // deletes the preference after the segments loaded, given the degraded segment list and the player's test.
    bool InitDegradedMode(bool force);
    void UpdateDegradedMode(const std::vector<std::string>& degradedSegments,
                            const std::function<bool(const std::vector<std::string>&)>& playerInAny);
    // "v{major}.{minor}" unless the configuration names one; "v" and the engine's version when still empty.
    static std::string MakeVersionTag(const std::string& configured, std::int32_t major, std::int32_t minor,
                                      const std::string& engineVersion);
    // 18 decimal digits from the engine's random generator.
    static std::string GetSessionId();
    void UpdateSessionTime();

    // What the start-up and the compositions set.
    void SetPlayerHooks(AMPlayerHooks hooks) { playerHooks_ = std::move(hooks); }
    void SetPlacements(std::shared_ptr<Tillora::PlacementCollection> placements) {
        placements_ = std::move(placements);
    }
    const std::shared_ptr<Tillora::PlacementCollection>& Placements() const noexcept { return placements_; }
    void SetIngameNotifications(std::shared_ptr<IUpdatable> notifications) {
        ingameNotifications_ = std::move(notifications);
    }
    const std::shared_ptr<IUpdatable>& IngameNotifications() const noexcept { return ingameNotifications_; }
    void AddLazyUpdatable(std::shared_ptr<IUpdatable> updatable) { lazyUpdatables_.push_back(std::move(updatable)); }
    const std::shared_ptr<Features::FeatureCollection>& Features() const noexcept { return features_; }
    void SetEventManager(std::shared_ptr<Analytics::IAnalyticsProvider> events) { eventManager_ = std::move(events); }
    const std::shared_ptr<Analytics::IAnalyticsProvider>& EventManager() const noexcept { return eventManager_; }
    void SetFarmScene(std::shared_ptr<IAMFarmScene> scene) { farmScene_ = std::move(scene); }
    void SetFarmPlayer(std::shared_ptr<IAMFarmPlayer> player) { farmPlayer_ = std::move(player); }
    const std::shared_ptr<IAMFarmPlayer>& FarmPlayer() const noexcept { return farmPlayer_; }
    // Where the attribution events go (null: none).
    void SetAttribution(std::shared_ptr<Analytics::IAnalyticsProvider> attribution) {
        attribution_ = std::move(attribution);
    }
    const std::shared_ptr<IAMFarmScene>& FarmScene() const noexcept { return farmScene_; }
    // The player segments, once the services composition made them.
    void SetSegments(std::shared_ptr<IAMSegments> segments) { segments_ = std::move(segments); }
    const std::shared_ptr<IAMSegments>& Segments() const noexcept { return segments_; }
    const std::shared_ptr<Http::HttpConnectionStatusHandler>& ConnectionStatusHandler() const noexcept {
        return connectionStatus_;
    }
    const std::shared_ptr<Logging::ICrashlyticsApi>& Crashlytics() const noexcept { return crashlytics_; }
    const AMSettings& Settings() const noexcept { return settings_; }
    const std::shared_ptr<IAMConfiguration>& Configuration() const noexcept { return configuration_; }
    // The feature pausing's answer to a connectivity change (connected or not).
    void SetConnectionChangedHandler(std::function<void(bool)> handler) {
        connectionChangedHandler_ = std::move(handler);
    }
    // The player's country code update of the loading-completed step.
    void SetCountryCodeUpdater(std::function<void()> updater) { countryCodeUpdater_ = std::move(updater); }
    void SetSaveManager(std::shared_ptr<Tillora::Save::SaveManager> saveManager) {
        saveManager_ = std::move(saveManager);
    }
    // Milliseconds since process start (the engine's real time).
    std::int64_t TickCountMs() const;

    // The popup flow's wiring (AM.InitPlacements): made once over `inputs` (the root's placements, event
    // manager and clock fill what is unset), handed its registrations, run, and kept until the root is
    // disposed. Without placements nothing is wired (logged); a second call does nothing.
    void InitPlacements(AMPlacementsInputs inputs, const std::function<void(AMPlacements&)>& registrations);
    const std::shared_ptr<AMPlacements>& PlacementsWiring() const noexcept { return placementsWiring_; }
    // A reaction the root owns until its disposal, with what feeds it (event subscriptions, messenger
    // registrations), which the disposal ends first.
    void HoldReaction(std::shared_ptr<void> reaction, std::vector<std::shared_ptr<IDisposable>> feeds);
    // The pausing of the live features and the message reactions, once the features are composed: the root
    // fills the sources it has itself (its event manager, session id, connection probe and state, level test)
    // where they are unset, answers the connectivity change with the pausing pass when nobody else does, and
    // receives "LevelStarted", "LevelCompleted", "BackToLobby" and the no-ads change on its messenger until it
    // is disposed. A second call does nothing.
    struct ReactionParts {
        AMPausableFeatures PausableFeatures;
        AMFeaturePausingSources Pausing;
        AMMessageReactionsSources Messages;
    };
    void InitReactions(ReactionParts parts);
    // The pausing of the live features, made as soon as the features exist and before they initialize, so
    // that their after-initialization checks and the connectivity changes from then on reach it (InitReactions
    // then keeps it and ignores its own pausing parts). The root fills the connection state when it is unset.
    // A second call does nothing.
    void InitFeaturePausing(AMPausableFeatures features, AMFeaturePausingSources sources);
    const std::shared_ptr<AMFeaturePausing>& FeaturePausing() const noexcept { return featurePausing_; }
    const std::shared_ptr<AMMessageReactions>& MessageReactions() const noexcept { return messageReactions_; }

    // Start-up steps (AMStartup.cpp).
    void InitPlayerAsync();
    Task<> InitConfigurationAsync(CancellationToken cancellationToken);
    Task<> RequestConsentAsync(CancellationToken cancellationToken);
    Task<> WaitForConfigurationAsync(CancellationToken cancellationToken);
    void InitSegments();
    void InitConnectionStatus();
    void InitAnrSuperviser();
    void OnLoadingCompleted();
    bool CanRequestAds() const noexcept { return canRequestAds_; }

    // First farm load (AMFarmStart.cpp).
    Task<> InitializeAndLoadVistara(CancellationToken cancellationToken);
    std::string DefineFarmToLoad() const;
    Task<> LoadFarmAsync(CancellationToken cancellationToken);
    Task<> WaitForVistaraLoadedAsync(CancellationToken cancellationToken);
    // Runs frame by frame on the root (a frame-driven routine).
    Task<> OnLoadingCompletedEnum();
    void SetFarmsData(std::shared_ptr<Tillora::IFarmDataSet> farms) { farmsData_ = std::move(farms); }
    const std::shared_ptr<Tillora::IFarmDataSet>& FarmsData() const noexcept { return farmsData_; }
    // The built-in farm data (a scene setting).
    const std::shared_ptr<Tillora::IFarmDataSet>& DefaultFarmsData() const noexcept {
        return settings_.DefaultFarmsData;
    }
    // The device identifiers (an empty set until the start-up read them).
    const AppIdentifiers& Identifiers() const noexcept { return appIdentifiers_; }

protected:
    std::shared_ptr<Logging::ILoggerFactory> CreateLoggerFactory() override;
    std::shared_ptr<IHttpClientFactory>
    CreateHttpClientFactory(std::shared_ptr<Logging::ILoggerFactory> loggerFactory) override;
    std::shared_ptr<IApplication> CreateApplication(std::shared_ptr<IApplicationBuildInfo> buildInfo,
                                                    std::shared_ptr<IApplicationSession> session,
                                                    std::shared_ptr<Logging::ILoggerFactory> loggerFactory,
                                                    std::shared_ptr<Logging::ILogger> logger,
                                                    std::shared_ptr<IMessenger> messenger) override;
    std::chrono::nanoseconds GetInitializeTimeout() override { return std::chrono::seconds(MaxLoadTime); }
    void OnInitializeCompleted(std::exception_ptr error) override;

private:
    void InformationSetUp();
    void CrashLog(const std::string& line) const;
    void LogEngineError(const std::exception_ptr& error) const;
    // The registered story character controller takes the built-in characters and the character loader (the
    // novel controller and the character controller both ask for it as they register); an error goes to the
    // engine log.
    static void SetUpStoryCharacters();
    // Runs one step; its error goes to the engine log and the caller goes on.
    void RunGuarded(const std::function<void()>& step) const;
    // The engine's frame-driven wait for one frame.
    Task<> NextFrame();

    std::shared_ptr<IAMSteps> steps_;
    AMSettings settings_;
    AMServiceRegistry services_;
    struct ComponentEntry {
        Engine::ObjectPtr<Engine::Object> Object;
        std::weak_ptr<void> Shared;
        void* Raw = nullptr;
        bool IsShared = false;
        std::int32_t Registrations = 0;
    };
    template <typename T> static void InitComponent(T* component, AMInitOn on, const std::function<void(T&)>& init) {
        if (!init) {
            return;
        }
        if (on == AMInitOn::Argument && component) {
            init(*component);
        } else if (on == AMInitOn::Stored) {
            if (T* stored = Component<T>()) {
                init(*stored);
            }
        }
    }
    std::unordered_map<std::type_index, ComponentEntry> components_;
    std::vector<std::shared_ptr<IUpdatable>> lazyUpdatables_;
    std::int32_t lazyUpdatableIndex_ = 0;
    std::shared_ptr<Features::FeatureCollection> features_;
    std::shared_ptr<AsyncActionQueue> backgroundActionQueue_;
    std::shared_ptr<AsyncActionQueue> foregroundActionQueue_;
    std::shared_ptr<AsyncActionQueue> largeContentActionQueue_;
    std::shared_ptr<Http::HttpConnectionStatusHandler> connectionStatus_;
    std::shared_ptr<Logging::ICrashlyticsApi> crashlytics_;
    std::shared_ptr<Tillora::PlacementCollection> placements_;
    std::shared_ptr<IUpdatable> ingameNotifications_;
    std::shared_ptr<Analytics::IAnalyticsProvider> eventManager_;
    std::shared_ptr<IAMFarmScene> farmScene_;
    std::shared_ptr<IAMFarmPlayer> farmPlayer_;
    std::shared_ptr<Analytics::IAnalyticsProvider> attribution_;
    std::shared_ptr<IAMSegments> segments_;
    std::shared_ptr<IAMConfiguration> configuration_;
    std::shared_ptr<Tillora::IFarmDataSet> farmsData_;
    std::shared_ptr<Tillora::IFarmLoader> farmLoader_;
    std::shared_ptr<Tillora::FarmBackgroundLoader> farmBackgroundLoader_;
    AMPlayerHooks playerHooks_;
    std::function<void(bool)> connectionChangedHandler_;
    std::function<void()> countryCodeUpdater_;
    std::shared_ptr<Tillora::Save::SaveManager> saveManager_;
    std::shared_ptr<AMPlacements> placementsWiring_;
    std::shared_ptr<AMFeaturePausing> featurePausing_;
    std::shared_ptr<AMMessageReactions> messageReactions_;
    std::vector<std::shared_ptr<void>> reactions_;
    std::vector<std::shared_ptr<IDisposable>> reactionFeeds_;
    AnalyticsSources analyticsSources_;
    std::function<std::optional<std::string>(const std::string&)> remoteStrings_;
    EventSubscription configurationChanged_;
    EventSubscription connectionChanged_;
    Task<> configFetchTask_;
    std::int64_t configLoadTs_ = 0;
    bool canRequestAds_ = false;
    std::string versionTag_;
    std::string platformTag_;
    std::string platformName_;
    std::int32_t versionMajor_ = 0;
    std::int32_t versionMinor_ = 0;
    std::int32_t versionCode_ = 0;
    std::string sessionId_;
    std::string loadingFunnelId_;
    std::string gameFunnelId_;
    std::optional<std::string> idfa_;
    AppIdentifiers appIdentifiers_;
    bool isRelease_ = false;
    bool degradedMode_ = false;
    // The first farm failed and no farm scene or popup manager came within the start-up's time-out: nothing can
    // be shown, and the loading-completed steps do not wait for a popup manager.
    bool startFailed_ = false;
    bool alive_ = false;
    bool disposed_ = false;
    float awakeTimer_ = 0;
    float startTimer_ = 0;
    std::int32_t sessionTimeInSeconds_ = 0;
    std::int32_t lastSessionTime_ = 0;
    float timer_ = 0;
    bool isPaused_ = false;
    UtcTime sessionEndTimer_{};
    float lastSaveTime_ = 0;

    // The farm reload (AMReloadRoot.cpp over AMFarmReload's FarmReload): the player's whole state replaced while the
    // game runs. The root's own parts (placements, save manager, action queues, features, popups, the farm loader) it
    // resets itself; what the game holds comes from these hooks, each skipped while unset.
public:
    struct FarmReloadHooks {
        std::function<void()> ResetDeeplinks;
        std::function<void()> ReinitPlayer;
        std::function<void()> ReinitPreGameBoosters;
        std::function<void()> ReinitScripts;
        std::function<void()> ReinitPinchZoom;
        std::function<void()> ClearIngameNotifications;
        // The loading screen without faked progress (not awaited).
        std::function<void()> ShowLoadingScreen;
        std::function<void()> ReloadSceneObject;
    };
    void SetFarmReloadHooks(FarmReloadHooks hooks) { farmReloadHooks_ = std::move(hooks); }
    void CleanFarmReferences();
    void ReinitObjects();
    void ReinitFeatures();
    // Fire and forget; refused (a warning) while a farm load runs.
    void ReloadVistara();
    void ReloadSceneObject();
    // The running reload (a completed task when none runs).
    const Task<>& FarmReloadTask() const;

private:
    class FarmReloadRoot;
    FarmReload& Reloader();
    FarmReloadHooks farmReloadHooks_;
    std::shared_ptr<FarmReloadRoot> farmReloadRoot_;
    std::shared_ptr<FarmReload> farmReload_;
};

} // namespace Corvella::App
