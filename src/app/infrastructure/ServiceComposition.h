#pragma once

// The composition of the infrastructure services, step by step, into the root's registry:
//   1 attribution (the SDK's start: key, secret, the player's uid, session time-out 1200 s, tracking-consent
//   wait 2 min, its logging in a build that is not a release one), 2 the cloud backend's SDK, 3 fonts, 4 states,
//   5 the country code, 6 images, 7 placements, 8 SKU costs, 9 segments, 10 payment pages, 11 deep links,
//   12 sharing, 13 sign-in with the cloud client, the clock of the analytics events, the root's event manager
//   (over the cloud client's analytics, initialized with its sign-in), the play-time tracker and the authorized
//   HTTP chain, 14 ads, 15 purchasing, 16 the
//   farm loader (on the root, with the root's reactions to its loads; AM::FarmLoader), 17 the farm's background loader
//   over it (AM::FarmBackgroundLoader), 18 characters, 19 the inbox, 20 the scene managers (each on its own); 21 a
//   yield to the main loop, then 22 "install" (first run only), 23 "application_start", 24 "session" and 25 the cloud
//   sign-in (its failure is error event 7).
// Steps 1 to 20 run synchronously from the call, each in its own guard: a failing step is logged, leaves its
// field empty and its keys out of the registry, and the next step runs. Steps 21 to 25 share one guard: an
// error there ends the returned task with it.
//
// The objects of other subsystems come from the parts the game gives (ServiceCompositionParts); a part left
// empty skips its step's object (its field stays empty), except the country lookup (step 5) and the deep links
// (step 11), which the composition makes itself then. Main thread only; the composition must be owned by
// a std::shared_ptr (the task holds it).
//
//   auto composition = std::make_shared<ServiceComposition>(root, std::move(inputs), std::move(parts));
//   Task<> services = composition->InitServicesAsync(token);   // steps 1 to 20 have run here

#include "app/infrastructure/AMAuthPlugin.h"
#include "app/infrastructure/AdsComposition.h"
#include "app/infrastructure/DeploymentSettings.h"
#include "app/infrastructure/IDeeplinkApi.h"
#include "app/infrastructure/IFontManager.h"
#include "app/infrastructure/TilloraAdEvents.h"

#include "ads/IAdsUserConsent.h"
#include "analytics/app/CVEventManager.h"
#include "app/root/AM.h"
#include "backend/support/ServiceEndpoints.h"
#include "framework/core/CancellationToken.h"
#include "framework/core/Clock.h"
#include "framework/core/Event.h"
#include "framework/core/Task.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Corvella::Engine {
class DeeplinkReceiver;
}
namespace Corvella::States {
class StateFactory;
class IStateExtensionPoints;
} // namespace Corvella::States
namespace Corvella::Support {
class IPlayerCountryCodeUpdater;
}
namespace Corvella::Assets {
class IImageLoader;
}
namespace Corvella::Segments {
class SegmentCollection;
}
namespace Corvella::Cloud {
class IFirebaseApi;
class InboxMessagesService;
} // namespace Corvella::Cloud
namespace Corvella::Story {
class ICharacterLoader;
}
namespace Corvella::Billing {
class IStoreService;
}
namespace Corvella::Store {
class IPurchaseManager;
} // namespace Corvella::Store
namespace Corvella::Http {
class IHttpClientFactory;
}

namespace Corvella::Tillora {

class IPurchasingApi;
class IShareApi;
class PlacementCollection;
class SkuCostProvider;
class PaymentPageCollection;
class FarmLoader;
class FarmBackgroundLoader;
struct FarmLoadServices;
class TasksUtility;

// The values of the start: what the root's scene settings say and what the start-up events report.
struct ServiceCompositionInputs {
    std::shared_ptr<Player2> Player;
    std::vector<std::string> FallbackFontLanguageCodes;
    std::vector<std::string> FallbackFontReferences;
    DeploymentSettings Deployment;
    AdsDeviceInfo Device;
    // Seconds since process start when the root woke and started.
    float AwakeTimer = 0;
    float StartTimer = 0;
    // The session's start-up time in seconds.
    double StartupTimer = 0;
    // Seconds since process start, now.
    std::function<float()> TimeSinceAppStart;
    // The save manager's load error text (read only after the first run).
    std::function<std::optional<std::string>()> SaveFileLoadError;
    // The link the application was opened with, or empty. Once the deep-link service exists (step 11) it is
    // reported to the receiver, as the platform reports the link that started the game.
    std::string OpeningDeeplink;
    // The platform's deep-link receiver; DeeplinkReceiver::Default() when none.
    Engine::DeeplinkReceiver* DeeplinkReceiver = nullptr;
    std::int32_t RunsInARow = 0;
    bool OpenedConsole = false;
    // The crash-report log of "LowMemoryWarning"; none without a crash-report API.
    std::function<void(const std::string&)> CrashLog;
    // The remote configuration the ads read; none: every value is its default.
    std::shared_ptr<const IReadOnlyKeyValueStorage> Configuration;
    // The yield of step 21; Task<>::Yield() when none.
    std::function<Task<>()> YieldToMainLoop;
    // The ads' clock and threads (their loads' queue, waits and hand-offs to the main thread); the machine's when
    // none.
    const Ads::AdRuntime* AdsRuntime = nullptr;
    // The country lookup's clock (its code is trusted for an hour); the engine runtime's when none.
    std::shared_ptr<IClock> Clock;
    // The addresses the country lookup may ask: https only unless a test allows its loopback server.
    Support::ServiceEndpointPolicy CountryCodeEndpoints;
};

// What the cloud backend's client step gives: the client and its analytics implementation.
struct CloudClient {
    std::shared_ptr<Cloud::IFirebaseApi> Firebase;
    std::shared_ptr<Analytics::IAnalyticsProvider> Analytics;
    // The sign-in providers the root's sign-in plug-in is added to (Apple, Google, Play Games).
    std::vector<std::shared_ptr<SignIn::IAuthProvider>> Providers;
};

struct PurchasingServices {
    std::shared_ptr<IPurchasingApi> Purchasing;
    // Also the framework's IPurchaseProvider.
    std::shared_ptr<Store::IPurchaseManager> PurchaseManager;
    // The billing service the purchase manager runs on.
    std::shared_ptr<Billing::IStoreService> Provider;
};

// The event log of the root's event manager (step 13): the device and app facts its records carry, the folder its
// batch folders lie under (the application's data folder when none) and the base address it uploads its batches
// to (none: nothing is uploaded, the batches stay on disk). No facts: the manager has no event log.
struct EventLogParts {
    std::shared_ptr<const Analytics::EventLog::IAnalyticsAppInfo> AppInfo;
    std::optional<std::filesystem::path> Directory;
    std::optional<std::string> Url;
};

// One scene manager of step 20: its name in the log and its Init.
struct SceneManagerInit {
    std::string Name;
    std::function<void()> Init;
};

// The objects the subsystems that own them build; each gets the start-up's token where the step starts work.
struct ServiceCompositionParts {
    std::function<void()> InitializeFirebaseSdk;
    std::function<std::shared_ptr<States::StateFactory>()> CreateStateFactory;
    std::function<std::shared_ptr<States::IStateExtensionPoints>()> CreateStateExtensionPoints;
    // The country lookup; none: the backend's updater over the root's HTTP stack and services address (no
    // address, no lookup). The composition starts its Update and hands it to the root's loading-completed step.
    std::function<std::shared_ptr<Support::IPlayerCountryCodeUpdater>()> CreateCountryCodeUpdater;
    std::function<std::shared_ptr<Assets::IImageLoader>()> CreateImageLoader;
    std::function<std::shared_ptr<PlacementCollection>()> CreatePlacements;
    std::function<std::shared_ptr<SkuCostProvider>(CancellationToken)> CreateSkuCosts;
    std::function<std::shared_ptr<Segments::SegmentCollection>()> CreateSegments;
    std::function<std::shared_ptr<PaymentPageCollection>(CancellationToken)> CreatePaymentPages;
    std::function<std::shared_ptr<IShareApi>()> CreateShareApi;
    // The deep-link service; the processor on the platform's receiver when none.
    std::function<std::shared_ptr<IDeeplinkApi>()> CreateDeeplinkApi;
    std::function<CloudClient()> CreateCloudClient;
    // The event log of step 13's event manager, asked for just before the manager is made; none: no event log.
    std::function<EventLogParts()> CreateEventLog;
    // The root's reactions to the cloud client's sign-in and messages, and the authorized HTTP chain.
    std::function<void(Cloud::IFirebaseApi&)> ConnectCloudClient;
    std::function<std::shared_ptr<Http::IHttpClientFactory>(Cloud::IFirebaseApi&)> CreateAuthenticatedHttp;
    std::function<std::shared_ptr<Ads::IAdViewFactory>()> AdViews;
    std::function<std::shared_ptr<IKeyValueStorage>()> SettingsStore;
    std::function<PurchasingServices()> CreatePurchasing;
    // What the farm loads are made of (the player's farm facts, the configuration data provider, the farm
    // assets, the task conversion; the task rules that take the cost table come later: SetFarmTaskCosts); the
    // composition makes the one farm loader
    // over them with the root as its farm context (the folder of the active farm), routine host (always active:
    // loads and the background download's waits go on while a level hides the farm), degraded-mode information
    // and farm data set, and the background loader over it. None: no farm loader.
    std::function<std::shared_ptr<FarmLoadServices>()> CreateFarmLoadServices;
    std::function<std::shared_ptr<Story::ICharacterLoader>()> CreateCharacterLoader;
    std::function<std::shared_ptr<Cloud::InboxMessagesService>()> CreateInbox;
    // The scene managers' initializations, in this order: the audio controller, the pre-game boosters, the
    // story scripts, the camera. Each runs in its own guard (a throwing one is logged with its name and the
    // next one runs); an entry without a function is skipped.
    std::vector<SceneManagerInit> InitSceneManagers;
    // The timed items the ads freeze, and the audio controller they mute.
    std::function<Audio::AudioController*()> AudioController;
    // The cloud sign-in of step 25.
    std::function<Task<>(CancellationToken)> SignInAsync;
};

class ServiceComposition final : public std::enable_shared_from_this<ServiceComposition> {
public:
    static constexpr const char* Tag = "App";
    static constexpr std::int32_t LowMemoryErrorEvent = 10;
    static constexpr std::int32_t SignInErrorEvent = 7;
    static constexpr const char* LowMemoryWarning = "LowMemoryWarning";

    // ArgumentNullException "player".
    ServiceComposition(App::AM& root, ServiceCompositionInputs inputs, ServiceCompositionParts parts);
    ~ServiceComposition();
    ServiceComposition(const ServiceComposition&) = delete;
    ServiceComposition& operator=(const ServiceComposition&) = delete;

    Task<> InitServicesAsync(CancellationToken cancellationToken);
    // Ends what the steps started and still runs on its own: a country lookup in flight is cancelled (quietly),
    // the farm's background download stops.
    // The root's disposal does the same for what it holds; calling both, or twice, is harmless.
    void Dispose();

    // What the steps built (null when the step failed or was not given its part).
    const std::shared_ptr<IFontManager>& FontManager() const noexcept { return fontManager_; }
    const std::shared_ptr<Support::IPlayerCountryCodeUpdater>& CountryCodeUpdater() const noexcept {
        return countryCodeUpdater_;
    }
    const std::shared_ptr<Assets::IImageLoader>& ImageLoader() const noexcept { return imageLoader_; }
    const std::shared_ptr<PlacementCollection>& Placements() const noexcept { return placements_; }
    const std::shared_ptr<SkuCostProvider>& SkuCosts() const noexcept { return skuCosts_; }
    const std::shared_ptr<Segments::SegmentCollection>& Segments() const noexcept { return segments_; }
    const std::shared_ptr<PaymentPageCollection>& Payments() const noexcept { return payments_; }
    const std::shared_ptr<IDeeplinkApi>& DeeplinkManager() const noexcept { return deeplinkManager_; }
    const std::shared_ptr<IShareApi>& ShareService() const noexcept { return shareService_; }
    const std::shared_ptr<Cloud::IFirebaseApi>& FirebaseService() const noexcept { return firebaseService_; }
    // The root's IAnalyticsProvider: AnalyticsManager(), the one event manager.
    const std::shared_ptr<Analytics::IAnalyticsProvider>& EventManager() const noexcept { return eventManager_; }
    // The root's event manager of step 13 (also registered by its type, and its attribution provider as
    // ISingularAnalyticsImpl).
    const std::shared_ptr<Infrastructure::CVEventManager>& AnalyticsManager() const noexcept {
        return analyticsManager_;
    }
    const std::shared_ptr<Http::IHttpClientFactory>& AuthenticatedHttpClientFactory() const noexcept {
        return authenticatedHttpClientFactory_;
    }
    const std::shared_ptr<Ads::AdProvider>& AdProvider() const noexcept { return adProvider_; }
    // The user consent the mediation recorded (the "session" event's two values).
    const std::shared_ptr<IAdsUserConsent>& AdsUserConsent() const noexcept { return adsUserConsent_; }
    const std::shared_ptr<Tillora::IPurchasingApi>& IapManager() const noexcept { return iapManager_; }
    const std::shared_ptr<FarmLoader>& FarmLoaderService() const noexcept { return farmLoader_; }
    const std::shared_ptr<FarmBackgroundLoader>& FarmBackgroundLoaderService() const noexcept {
        return farmBackgroundLoader_;
    }
    const std::shared_ptr<Story::ICharacterLoader>& CharacterLoader() const noexcept { return characterLoader_; }
    const std::shared_ptr<Cloud::InboxMessagesService>& InboxMessagesService() const noexcept { return inbox_; }
    const std::shared_ptr<AMAuthPlugin>& AuthPlugin() const noexcept { return authPlugin_; }

    // The ads composition over the root's values.
    std::shared_ptr<Ads::AdProvider> CreateAdsProvider();
    bool GetAdsLowEnd() const;
    std::shared_ptr<Ads::AdAnalyticsPlugin>
    CreateAdsAnalytics(std::shared_ptr<Analytics::IAnalyticsProvider> analytics);
    std::shared_ptr<TilloraAdEvents> CreateAdEventsHandler();

    // The low-memory reaction of step 13: "LowMemoryWarning" to the crash log, error event 10.
    void OnLowMemory();

    // The task rules every farm load hands the task-cost table to, once the game has made them (they come after
    // the services, and before the first farm load); until then a load builds its tasks without them. Nothing
    // without a farm loader.
    void SetFarmTaskCosts(std::shared_ptr<TasksUtility> costs);

private:
    void RunSynchronousSteps(const CancellationToken& token);
    void Guard(std::int32_t step, const char* name, const std::function<void()>& body);
    static Task<> RunAsync(std::shared_ptr<ServiceComposition> self, CancellationToken token);
    void SendStartupEvents();
    std::shared_ptr<Support::IPlayerCountryCodeUpdater> CreateCountryCodeUpdater();
    std::shared_ptr<Infrastructure::CVEventManager> CreateAnalyticsManager(const CloudClient& cloud);
    void AddPlaytimeTracker();

    App::AM* root_;
    ServiceCompositionInputs inputs_;
    ServiceCompositionParts parts_;
    std::shared_ptr<Logging::ILogger> logger_;

    std::shared_ptr<IFontManager> fontManager_;
    std::shared_ptr<Support::IPlayerCountryCodeUpdater> countryCodeUpdater_;
    std::shared_ptr<Assets::IImageLoader> imageLoader_;
    std::shared_ptr<PlacementCollection> placements_;
    std::shared_ptr<SkuCostProvider> skuCosts_;
    std::shared_ptr<Segments::SegmentCollection> segments_;
    std::shared_ptr<PaymentPageCollection> payments_;
    std::shared_ptr<IDeeplinkApi> deeplinkManager_;
    std::shared_ptr<IShareApi> shareService_;
    std::shared_ptr<Cloud::IFirebaseApi> firebaseService_;
    std::shared_ptr<Analytics::IAnalyticsProvider> eventManager_;
    std::shared_ptr<Infrastructure::CVEventManager> analyticsManager_;
    Engine::ObjectPtr<Engine::GameObject> playtimeTracker_;
    std::shared_ptr<Http::IHttpClientFactory> authenticatedHttpClientFactory_;
    std::shared_ptr<Ads::AdProvider> adProvider_;
    std::shared_ptr<IAdsUserConsent> adsUserConsent_;
    std::shared_ptr<Tillora::IPurchasingApi> iapManager_;
    std::shared_ptr<FarmLoader> farmLoader_;
    std::shared_ptr<FarmBackgroundLoader> farmBackgroundLoader_;
    std::shared_ptr<Story::ICharacterLoader> characterLoader_;
    std::shared_ptr<Cloud::InboxMessagesService> inbox_;
    std::shared_ptr<AMAuthPlugin> authPlugin_;
    EventSubscription lowMemory_;
    // What the farm loader loads with, and the root's reactions to its loads.
    std::shared_ptr<FarmLoadServices> farmLoadServices_;
    std::vector<EventSubscription> farmLoads_;
};

} // namespace Corvella::Tillora
