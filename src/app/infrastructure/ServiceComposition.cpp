/*
 * Builds the game's services in a fixed sequence, registers them with the root, then reports the
 * start-up and signs the player in. InitServicesAsync first runs the numbered steps, each inside
 * Guard, so an exception is logged and the next step still runs. Steps leave their results in
 * members that later ones read: advertising and farm loading use the event manager of step 13, and
 * background loading uses the loader of step 16. RunAsync then yields once, sends the start-up
 * events and awaits the sign-in. Services come from optional factories; without one, a step builds
 * a default or leaves its service out. Dispose ends the parts that would otherwise go on working.
 */
#include "app/infrastructure/ServiceComposition.h"

#include "app/infrastructure/DeeplinkProcessor.h"
#include "app/infrastructure/FontManager.h"
#include "app/root/AMLoadContentReactions.h"

#include "account/IShareApi.h"
#include "analytics/AnalyticsEventBuilder.h"
#include "analytics/NullAnalyticsProvider.h"
#include "analytics/SingularInitializer.h"
#include "analytics/app/MistplayTracker.h"
#include "analytics/product/TilloraAnalyticsExtensions.h"
#include "backend/cloud/IFirebaseApi.h"
#include "backend/cloud/InboxMessagesService.h"
#include "backend/http/HttpClientFactory.h"
#include "backend/images/IImageLoader.h"
#include "backend/support/IPlayerCountry.h"
#include "backend/support/IPlayerCountryCodeUpdater.h"
#include "backend/support/PlayerCountryCodeUpdater.h"
#include "farm/loading/FarmBackgroundLoader.h"
#include "farm/loading/FarmLoader.h"
#include "features/segments/app/SegmentCollection.h"
#include "framework/app/IConfiguration.h"
#include "framework/core/Exceptions.h"
#include "framework/core/TaskUtilities.h"
#include "framework/platform/JsonObjectSerializer.h"
#include "framework/states/StateFactory.h"
#include "placements/PlacementCollection.h"
#include "platform/billing/IStoreService.h"
#include "platform/engine/Application.h"
#include "platform/engine/DeeplinkReceiver.h"
#include "platform/engine/EngineRuntime.h"
#include "platform/engine/GameObject.h"
#include "player/skus/SkuCostProvider.h"
#include "store/IPurchaseManager.h"
#include "store/IPurchaseProvider.h"
#include "store/IPurchasingApi.h"
#include "store/pages/PaymentPageCollection.h"
#include "story/data/ICharacterLoader.h"
#include "ui/popups/framework/PopupServices.h"

namespace Corvella::Tillora {

namespace {

// The player record's country as the country lookup reads and writes it.
class PlayerRecordCountry final : public Support::IPlayerCountry {
public:
    // Shares ownership of the player, so a lookup that still holds this object can write its
    // answer after the composition is gone.
    explicit PlayerRecordCountry(std::shared_ptr<Player2> player) : player_(std::move(player)) {}
    std::optional<std::string> Country() const override { return player_->Country(); }
    void SetCountry(const std::string& country) override { player_->SetCountry(country); }

private:
    std::shared_ptr<Player2> player_;
};

// A configuration without values: every setting the lookup reads is its default.
class NoSettings final : public IReadOnlyKeyValueStorage {
public:
    bool TryGetValue(std::string_view, std::string&) const override { return false; }
};

// The root's farm data set while the root lives (the farm loader may be held past it): empty once it is gone.
class RootFarmDataSet final : public IFarmDataSet {
public:
    explicit RootFarmDataSet(Engine::ObjectPtr<App::AM> root) : root_(std::move(root)) {}
    // The interface returns a reference, so the empty answer has to be an object that outlives the
    // call; the member none_ serves for that in all three getters.
    const std::vector<FarmDataPtr>& Farms() const override { return root_ ? root_->Farms() : none_; }
    const std::vector<FarmDataPtr>& Seasonals() const override { return root_ ? root_->Seasonals() : none_; }
    const std::vector<FarmDataPtr>& CombinedData() const override { return root_ ? root_->CombinedData() : none_; }

private:
    Engine::ObjectPtr<App::AM> root_;
    std::vector<FarmDataPtr> none_;
};

} // namespace

// The player is checked at once because several steps use it without a test of their own. The
// logger has to exist before the first step, as Guard writes to it from its handler.
ServiceComposition::ServiceComposition(App::AM& root, ServiceCompositionInputs inputs, ServiceCompositionParts parts)
    : root_(&root), inputs_(std::move(inputs)), parts_(std::move(parts)) {
    if (!inputs_.Player) {
        throw ArgumentNullException("player");
    }
    logger_ = root.LoggerFactory()->CreateLogger(Tag);
}

ServiceComposition::~ServiceComposition() = default;

// Runs one step and swallows whatever it throws, framework exception or not. Nothing is rolled
// back: services registered before the throw stay registered, and members not yet assigned stay
// empty, which is why later steps test the members they depend on.
void ServiceComposition::Guard(std::int32_t step, const char* name, const std::function<void()>& body) {
    try {
        body();
    } catch (...) {
        logger_->LogError(std::current_exception(), "Service step {Step} ({Name}) failed", step, std::string(name));
    }
}

// The numbered steps are finished when this returns its task; only the part in RunAsync is
// asynchronous. The composition must be owned by a shared_ptr, because shared_from_this throws
// otherwise, and the pointer given to RunAsync keeps it alive until that coroutine ends.
Task<> ServiceComposition::InitServicesAsync(CancellationToken cancellationToken) {
    RunSynchronousSteps(cancellationToken);
    return RunAsync(shared_from_this(), std::move(cancellationToken));
}

// The token is handed to the font lock, the SKU costs, the payment pages and the advertising, but
// it is not tested between steps, so a cancelled token does not stop the sequence.
void ServiceComposition::RunSynchronousSteps(const CancellationToken& token) {
    App::AM& root = *root_;
    Guard(1, "attribution", [&] {
        Analytics::SingularOptions options;
        options.ApiKey = inputs_.Deployment.AttributionApiKey;
        options.ApiSecret = inputs_.Deployment.AttributionApiSecret;
        options.Uid = inputs_.Player->UserId();
        // 1200 seconds are 20 minutes.
        options.SessionTimeout = std::chrono::seconds(1200);
        options.WaitForAttTrackingTimeout = std::chrono::minutes(2);
        options.EnableLogging = !root.IsRelease();
        Analytics::SingularInitializer::Initialize(options);
    });
    Guard(2, "cloud SDK", [&] {
        // Optional, and placed ahead of step 13, where the cloud client is created.
        if (parts_.InitializeFirebaseSdk) {
            parts_.InitializeFirebaseSdk();
        }
    });
    Guard(3, "fonts", [&] {
        // A language code given twice throws here, before the manager is made, so in that case no
        // IFontManager is registered and no font is locked.
        const auto fonts =
            FontManager::PairFallbackFonts(inputs_.FallbackFontLanguageCodes, inputs_.FallbackFontReferences, *logger_);
        auto manager = std::make_shared<Tillora::FontManager>(fonts, root.LoggerFactory()->CreateLogger("FontManager"));
        root.Register<IFontManager>(manager);
        fontManager_ = manager;
        // The texts are drawn in the player's language from the first screen on: its fallback font (when it
        // has one) is locked now, for as long as that language is the player's. A change of language replaces
        // the lock (ReplaceFontAsync). The load ends on its own and logs its own failure.
        const std::string language = inputs_.Player->Language();
        // The handler may run after this method has returned, so it holds its own copies of the
        // logger and the language instead of references.
        Forget(manager->LockFontAsync(language, token), [logger = logger_, language](std::exception_ptr error) {
            logger->LogError(error, "The fallback font of {Language} could not be locked", language);
        });
    });
    Guard(4, "states", [&] {
        // Without a state factory the extension points are not registered either, even when a
        // factory for them was given.
        if (!parts_.CreateStateFactory) {
            return;
        }
        auto states = parts_.CreateStateFactory();
        auto points = parts_.CreateStateExtensionPoints ? parts_.CreateStateExtensionPoints()
                                                        : std::make_shared<States::StateExtensionsPoints>();
        // One object under two types, so a lookup by the class and a lookup by the interface find
        // the same factory.
        root.Register<States::StateFactory>(states);
        root.Register<States::IStateFactory>(states);
        root.Register<States::IStateExtensionPoints>(points);
    });
    Guard(5, "country code", [&] {
        // The default builder gives null when the services address is empty; the step then ends
        // without registering an updater or setting the root's callback.
        auto updater = parts_.CreateCountryCodeUpdater ? parts_.CreateCountryCodeUpdater() : CreateCountryCodeUpdater();
        if (!updater) {
            return;
        }
        // Its outcome is its own: a refused or failed lookup is a warning in its log and the country stays.
        updater->Update();
        root.Register<Support::IPlayerCountryCodeUpdater>(updater);
        countryCodeUpdater_ = updater;
        // Asked again when the start-up's loading has completed.
        const std::weak_ptr<Support::IPlayerCountryCodeUpdater> weak = updater;
        // The root keeps only a weak pointer through this callback, so it does not extend the
        // updater's life, and a call after the updater is gone does nothing.
        root.SetCountryCodeUpdater([weak] {
            if (const auto held = weak.lock()) {
                held->Update();
            }
        });
    });
    Guard(6, "images", [&] {
        if (parts_.CreateImageLoader) {
            auto images = parts_.CreateImageLoader();
            // Registered before the pointer is moved into the member; in the other order the root
            // would receive an empty pointer. The following steps keep the same order.
            root.Register<Assets::IImageLoader>(images);
            imageLoader_ = std::move(images);
        }
    });
    Guard(7, "placements", [&] {
        if (parts_.CreatePlacements) {
            auto placements = parts_.CreatePlacements();
            root.Register<PlacementCollection>(placements);
            root.SetPlacements(placements);
            placements_ = std::move(placements);
        }
    });
    Guard(8, "SKU costs", [&] {
        if (parts_.CreateSkuCosts) {
            auto costs = parts_.CreateSkuCosts(token);
            // The inventory gets the provider directly as well as through the root's
            // registrations, so it does not have to look it up.
            inputs_.Player->Inventory().SetSkuCostProvider(costs);
            root.Register<SkuCostProvider>(costs);
            root.Register<ISkuCostProvider>(costs);
            skuCosts_ = std::move(costs);
        }
    });
    Guard(9, "segments", [&] {
        if (parts_.CreateSegments) {
            auto segments = parts_.CreateSegments();
            // All three registrations share one collection, so what is changed through one
            // interface is seen through the others.
            root.Register<Segments::ISegmentQueryable>(segments);
            root.Register<Segments::ISegmentQueryManager>(segments);
            root.Register<Segments::SegmentCollection>(segments);
            segments_ = std::move(segments);
        }
    });
    Guard(10, "payment pages", [&] {
        if (parts_.CreatePaymentPages) {
            auto payments = parts_.CreatePaymentPages(token);
            root.Register<PaymentPageCollection>(payments);
            payments_ = std::move(payments);
        }
    });
    Guard(11, "deep links", [&] {
        // The receiver is chosen even when a factory supplies the service, because the opening
        // link below is sent through it.
        Engine::DeeplinkReceiver& receiver =
            inputs_.DeeplinkReceiver ? *inputs_.DeeplinkReceiver : Engine::DeeplinkReceiver::Default();
        auto links = parts_.CreateDeeplinkApi
                         ? parts_.CreateDeeplinkApi()
                         : std::make_shared<DeeplinkProcessor>(
                               root.LoggerFactory()->CreateLogger(DeeplinkProcessor::TagName), &receiver);
        root.Register<IDeeplinkApi>(links);
        deeplinkManager_ = std::move(links);
        // Sent last, after the service is built and registered, so that the link arrives when
        // there is something to take it. An empty text means that the game was not opened by a
        // link.
        if (!inputs_.OpeningDeeplink.empty()) {
            receiver.Activate(inputs_.OpeningDeeplink);
        }
    });
    Guard(12, "sharing", [&] {
        if (parts_.CreateShareApi) {
            auto share = parts_.CreateShareApi();
            root.Register<IShareApi>(share);
            shareService_ = std::move(share);
        }
    });
    Guard(13, "sign-in, cloud backend and analytics", [&] {
        // Without a factory the client is an empty value, and the code below tests its Firebase
        // pointer before using it. Analytics are built in either case.
        CloudClient cloud = parts_.CreateCloudClient ? parts_.CreateCloudClient() : CloudClient{};
        // Connected before the analytics manager is created and before the root can give the
        // client to others.
        if (cloud.Firebase && parts_.ConnectCloudClient) {
            parts_.ConnectCloudClient(*cloud.Firebase);
        }
        // The events are stamped with the game's clock from now on.
        std::shared_ptr<IClock> eventClock = inputs_.Clock;
        // The caller's clock goes first, then that of the running engine. With neither, a null
        // clock is set, which is also what Dispose sets.
        if (!eventClock && Engine::EngineRuntime::Current()) {
            eventClock = Engine::EngineRuntime::Current()->Options().clock;
        }
        Analytics::AnalyticsEvent::SetClock(std::move(eventClock));
        analyticsManager_ = CreateAnalyticsManager(cloud);
        // The one event manager: every sender's events go through it.
        std::shared_ptr<Analytics::IAnalyticsProvider> events = analyticsManager_;
        // The same client is registered under four interfaces, so tokens, sign-in and user data
        // come from one object. Without a client none of the four is registered.
        if (cloud.Firebase) {
            root.Register<Cloud::IFirebaseApi>(cloud.Firebase);
            root.Register<ITokenProvider>(std::shared_ptr<ITokenProvider>(cloud.Firebase));
            root.Register<Cloud::ISignInApi>(std::shared_ptr<Cloud::ISignInApi>(cloud.Firebase));
            root.Register<Cloud::IUserDataAccess>(std::shared_ptr<Cloud::IUserDataAccess>(cloud.Firebase));
        }
        root.Register<Infrastructure::CVEventManager>(analyticsManager_);
        root.Register<Analytics::ISingularAnalyticsImpl>(
            std::static_pointer_cast<Analytics::ISingularAnalyticsImpl>(analyticsManager_->SingularImpl()));
        root.Register<Analytics::IAnalyticsProvider>(events);
        root.SetEventManager(events);
        firebaseService_ = cloud.Firebase;
        // From here on the later steps, the start-up events and the low memory report can send. If
        // this step throws earlier, the member stays empty and SendStartupEvents refuses to run.
        eventManager_ = events;
        // Casting an empty client gives a null sign-in interface, so the call is made in both
        // cases.
        analyticsManager_->Initialize(std::dynamic_pointer_cast<Cloud::ISignInApi>(cloud.Firebase));
        AddPlaytimeTracker();

        // One plugin is shared by all the providers, and empty provider slots are skipped. It is
        // built after the event manager because it reports through it.
        authPlugin_ = std::make_shared<AMAuthPlugin>(inputs_.Player, events);
        for (const auto& provider : cloud.Providers) {
            if (provider) {
                provider->Plugins().push_back(authPlugin_);
            }
        }
        if (cloud.Firebase && parts_.CreateAuthenticatedHttp) {
            authenticatedHttpClientFactory_ = parts_.CreateAuthenticatedHttp(*cloud.Firebase);
        }
        // The subscription holds the composition weakly: a strong pointer kept in its own member
        // would be a cycle, and the composition would never be destroyed.
        std::weak_ptr<ServiceComposition> weak = weak_from_this();
        lowMemory_ = Engine::Application::LowMemory().Subscribe([weak] {
            if (auto self = weak.lock()) {
                self->OnLowMemory();
            }
        });
    });
    Guard(14, "advertising", [&] {
        // The consent the mediation SDK recorded, as the SDK answers it.
        adsUserConsent_ = std::make_shared<SdkAdsUserConsent>();
        root.Register<IAdsUserConsent>(adsUserConsent_);
        // CreateAdsProvider reads the event manager from step 13. After a failure there it passes
        // null analytics on.
        auto ads = CreateAdsProvider();
        // Started but not awaited, so the provider is registered while its initialization may
        // still be running.
        Forget(ads->InitializeAsync(token));
        root.Register<Ads::IAdProvider>(std::static_pointer_cast<Ads::IAdProvider>(ads));
        adProvider_ = std::move(ads);
    });
    Guard(15, "purchasing", [&] {
        if (!parts_.CreatePurchasing) {
            return;
        }
        // The purchase manager is registered under two interfaces, and the purchasing interface
        // and the store service come from the same bundle, so all of them belong to one setup.
        PurchasingServices purchasing = parts_.CreatePurchasing();
        root.Register<IPurchasingApi>(purchasing.Purchasing);
        root.Register<Store::IPurchaseManager>(purchasing.PurchaseManager);
        root.Register<Store::IPurchaseProvider>(std::shared_ptr<Store::IPurchaseProvider>(purchasing.PurchaseManager));
        root.Register<Billing::IStoreService>(purchasing.Provider);
        iapManager_ = std::move(purchasing.Purchasing);
    });
    Guard(16, "farm loading", [&] {
        if (!parts_.CreateFarmLoadServices) {
            return;
        }
        auto services = parts_.CreateFarmLoadServices();
        if (!services) {
            return;
        }
        // The root is the farm's context: farms are made in the folder of the registered switch controller.
        services->FarmParentTransform = [] { return App::AM::FarmParentTransform(); };
        // This pointer can tell that the root is gone, which a plain reference could not. The
        // degraded mode question then answers false and the farm lists are empty.
        const Engine::ObjectPtr<App::AM> owner(&root);
        auto clock = inputs_.Clock ? inputs_.Clock : Engine::EngineRuntime::Require().Options().clock;
        auto loader = std::make_shared<FarmLoader>(
            services, [owner] { return owner && owner->IsDegradedMode(); }, std::make_shared<RootFarmDataSet>(owner),
            &root, std::move(clock));
        // Kept because the loader holds the same object: task costs set later through
        // SetFarmTaskCosts reach it without building the loader again.
        farmLoadServices_ = std::move(services);
        // The reactions are attached before Initialize, so that they are in place for whatever the
        // loader reports from then on.
        farmLoads_ = App::AMLoadContentReactions::Subscribe(*loader, eventManager_);
        loader->Initialize();
        root.SetFarmLoader(loader);
        farmLoader_ = std::move(loader);
    });
    Guard(17, "farm background loading", [&] {
        // The loader's member is assigned at the very end of step 16, so a skipped or failed step
        // 16 leaves it empty and there is nothing to load in the background.
        if (!farmLoader_) {
            return;
        }
        auto background =
            std::make_shared<FarmBackgroundLoader>(farmLoader_, FarmBackgroundLoader::GameTimeDelay(&root));
        root.SetFarmBackgroundLoader(background);
        farmBackgroundLoader_ = std::move(background);
    });
    Guard(18, "characters", [&] {
        if (parts_.CreateCharacterLoader) {
            auto characters = parts_.CreateCharacterLoader();
            root.Register<Story::ICharacterLoader>(characters);
            characterLoader_ = std::move(characters);
        }
    });
    Guard(19, "inbox", [&] {
        if (parts_.CreateInbox) {
            auto inbox = parts_.CreateInbox();
            // The factory may give null; the member is then simply empty.
            if (inbox) {
                inbox->Initialize();
            }
            inbox_ = std::move(inbox);
        }
    });
    for (const SceneManagerInit& manager : parts_.InitSceneManagers) {
        // Each manager has its own Guard, so one failure does not keep the others from starting.
        // They all share number 20 and the name tells them apart: a manager named "Map" is logged
        // as step 20 (scene manager Map).
        const std::string name = "scene manager " + manager.Name;
        Guard(20, name.c_str(), [&] {
            if (manager.Init) {
                manager.Init();
            }
        });
    }
}

std::shared_ptr<Infrastructure::CVEventManager> ServiceComposition::CreateAnalyticsManager(const CloudClient& cloud) {
    App::AM& root = *root_;
    // The root's registered configuration goes before the one in the inputs, which is used only
    // when the root has none. CreateCountryCodeUpdater chooses in the same order.
    std::shared_ptr<const IReadOnlyKeyValueStorage> configuration = root.GetService<IConfiguration>();
    if (!configuration) {
        configuration = inputs_.Configuration;
    }
    // Without the cloud client's analytics the manager's cloud destination takes nothing.
    std::shared_ptr<Analytics::IAnalyticsProvider> cloudAnalytics = cloud.Analytics;
    if (!cloudAnalytics) {
        cloudAnalytics = std::make_shared<Analytics::NullAnalyticsProvider>();
    }
    Infrastructure::CVEventManager::Options options;
    options.CrashReporter = root.Crashlytics();
    // Without this factory the event log's application information, directory and address keep the
    // defaults of Options.
    if (parts_.CreateEventLog) {
        EventLogParts eventLog = parts_.CreateEventLog();
        options.AnalyticsAppInfo = std::move(eventLog.AppInfo);
        options.EventLogDirectory = std::move(eventLog.Directory);
        options.EventLogUrl = std::move(eventLog.Url);
    }
    return std::make_shared<Infrastructure::CVEventManager>(
        inputs_.Player, root.GetService<IAppInfo>(), root.GetService<Cloud::IAnalyticsInfo>(), std::move(configuration),
        std::move(cloudAnalytics), root.LoggerFactory(), root.HttpClientFactory(), std::move(options));
}

// Puts the tracker component on an object of its own. Without a running engine there is nothing to
// create it in, so the method returns and the rest of step 13 goes on.
void ServiceComposition::AddPlaytimeTracker() {
    if (!Engine::EngineRuntime::Current()) {
        return;
    }
    Engine::GameObject* object = Engine::GameObject::Create("MistplayTracker");
    // The object has to outlive scene changes, so it is taken out of the scene's cleanup; Dispose
    // destroys it instead.
    Engine::Object::DontDestroyOnLoad(object);
    // It disables itself at its start on a platform other than iOS.
    object->AddComponent<Infrastructure::MistplayTracker>();
    playtimeTracker_.Reset(object);
}

// Gives the default updater for step 5, or null when there is no services address. Each helper it
// needs is first asked of the root and replaced by a fallback when the root has none registered.
std::shared_ptr<Support::IPlayerCountryCodeUpdater> ServiceComposition::CreateCountryCodeUpdater() {
    App::AM& root = *root_;
    std::string address = root.ServicesUrl();
    if (address.empty()) {
        // Nobody to ask: the country stays as the save has it.
        logger_->LogInformation("No country code updates: the services address is empty");
        return nullptr;
    }
    auto clients = root.GetService<Http::IHttpClientFactory>();
    if (!clients) {
        // The root's general client factory is used only if it also implements this interface;
        // otherwise the cast leaves the pointer null.
        clients = std::dynamic_pointer_cast<Http::IHttpClientFactory>(root.HttpClientFactory());
    }
    std::shared_ptr<const IReadOnlyKeyValueStorage> configuration = root.GetService<IConfiguration>();
    if (!configuration) {
        configuration = inputs_.Configuration;
    }
    const NoSettings none;
    std::shared_ptr<const IObjectSerializer> serializer = root.GetService<IObjectSerializer>();
    if (!serializer) {
        serializer = std::make_shared<JsonObjectSerializer>();
    }
    auto clock = inputs_.Clock ? inputs_.Clock : Engine::EngineRuntime::Require().Options().clock;
    // A services address that is not absolute fails this step (logged); one that is not https is refused by
    // the lookup itself, before anything is sent.
    return std::make_shared<Support::PlayerCountryCodeUpdater>(
        std::make_shared<PlayerRecordCountry>(inputs_.Player), std::move(clients), root.LoggerFactory(),
        configuration ? *configuration : none, std::move(serializer), std::move(address), std::move(clock),
        inputs_.CountryCodeEndpoints);
}

// Meant for costs that become known after the steps have run. If step 16 made no services, the
// call has no effect and the costs are not kept for later.
void ServiceComposition::SetFarmTaskCosts(std::shared_ptr<TasksUtility> costs) {
    // The loader reads its services at each load (main thread only, like this).
    if (farmLoadServices_) {
        farmLoadServices_->TaskCosts = std::move(costs);
    }
}

// Each part is tested before use, because a failed or skipped step leaves its member empty.
void ServiceComposition::Dispose() {
    if (analyticsManager_) {
        analyticsManager_->Dispose();
        Analytics::AnalyticsEvent::SetClock(nullptr);
    }
    if (Engine::GameObject* tracker = playtimeTracker_.Get()) {
        Engine::Object::Destroy(tracker);
    }
    // The updater's interface does not promise disposal, so the cast finds out whether this one
    // supports it; an empty member gives null as well.
    if (const auto disposable = std::dynamic_pointer_cast<IDisposable>(countryCodeUpdater_)) {
        disposable->Dispose();
    }
    // A background download retrying its farm's content ends, and the loads are no longer reported.
    if (farmBackgroundLoader_) {
        farmBackgroundLoader_->Stop();
    }
    farmLoads_.clear();
}

// Static, with the composition as a parameter, so that the coroutine's frame owns a reference
// across its waits; a plain member coroutine would hold only the this pointer.
Task<> ServiceComposition::RunAsync(std::shared_ptr<ServiceComposition> self, CancellationToken token) {
    // Gives the main loop a turn between the synchronous steps and the events; the caller can
    // replace the way it yields.
    if (self->inputs_.YieldToMainLoop) {
        co_await self->inputs_.YieldToMainLoop();
    } else {
        co_await Task<>::Yield();
    }
    // Sent before the sign-in, so a slow or failed sign-in does not delay them. An exception from
    // here ends the task, and the sign-in is then not started.
    self->SendStartupEvents();
    if (!self->parts_.SignInAsync) {
        co_return;
    }
    std::exception_ptr failure;
    try {
        co_await self->parts_.SignInAsync(token);
    } catch (const OperationCanceledException&) {
        // Cancellation goes on to whoever awaits the task and is not reported as a sign-in error.
        // Any other failure is kept, sent as an event when there is an event manager, and the task
        // ends normally.
        throw;
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure && self->eventManager_) {
        AnalyticsExtensions::LogErrorEvent(*self->eventManager_, SignInErrorEvent, ExceptionMessage(failure));
    }
}

// Sends "install" on a first run only, then "application_start" and "session" on every run, in
// that order.
void ServiceComposition::SendStartupEvents() {
    if (!eventManager_) {
        throw InvalidOperationException("The event manager was not built.");
    }
    Analytics::IAnalyticsProvider& events = *eventManager_;
    const App::AM& root = *root_;
    const bool firstRun = root.IsFirstRun();
    if (firstRun) {
        auto install = Analytics::AnalyticsExtensions::GetEventBuilder(events, "install");
        AnalyticsExtensions::AddLoadingFunnel(install, &root).Send();
    }
    auto start = Analytics::AnalyticsExtensions::GetEventBuilder(events, "application_start");
    AnalyticsExtensions::AddLoadingFunnel(start, &root);
    start.AddParameter("awake_timer", inputs_.AwakeTimer)
        .AddParameter("start_timer", inputs_.StartTimer)
        .AddParameter("startup_timer", inputs_.StartupTimer)
        .AddParameter("time_since_app_start", inputs_.TimeSinceAppStart ? inputs_.TimeSinceAppStart() : 0.0f)
        .AddParameter("sessionTime", root.LastSessionTime());
    // Asked for only on later runs. On a first run, or without the callback, the parameter is
    // given an empty optional.
    std::optional<std::string> saveError;
    if (!firstRun && inputs_.SaveFileLoadError) {
        saveError = inputs_.SaveFileLoadError();
    }
    // The opening link goes through MaskGiftTokens first, so the event does not carry the link's
    // gift tokens in the clear.
    start.AddParameter("save_file_load_error", saveError)
        .AddParameter("deep_link", DeeplinkProcessor::MaskGiftTokens(inputs_.OpeningDeeplink))
        .Send();

    auto session = Analytics::AnalyticsExtensions::GetEventBuilder(events, "session");
    session.AddParameter("consecutive_days", inputs_.RunsInARow)
        .AddParameter("degraded_mode", static_cast<std::int32_t>(root.IsDegradedMode() ? 1 : 0))
        .AddParameter("degraded_version", false)
        .AddParameter("session_id", root.SessionId())
        .AddParameter("opened_console", inputs_.OpenedConsole);
    // The answer has three states: true and false are both sent, while an unknown consent leaves
    // the parameter out, so it cannot be mistaken for a refusal.
    const std::optional<bool> consent = adsUserConsent_ ? adsUserConsent_->HasUserConsent() : std::nullopt;
    if (consent) {
        session.AddParameter("consent_accepted", *consent);
    }
    // The region is always sent; it is an empty text when step 14 did not get as far as creating
    // the consent object.
    session
        .AddParameter("consent_region", adsUserConsent_ ? adsUserConsent_->ConsentFlowUserGeography() : std::string())
        .Send();
}

// Writes the warning to the crash log first and then sends it as an error event. Either one is
// left out when its target is missing.
void ServiceComposition::OnLowMemory() {
    if (inputs_.CrashLog) {
        inputs_.CrashLog(LowMemoryWarning);
    }
    if (eventManager_) {
        AnalyticsExtensions::LogErrorEvent(*eventManager_, LowMemoryErrorEvent, LowMemoryWarning);
    }
}

bool ServiceComposition::GetAdsLowEnd() const {
    // The configuration and the logger are lent as raw pointers, and both stay owned by the
    // composition.
    return AdsComposition::GetAdsLowEnd(root_->IsDegradedMode(), inputs_.Device.DeviceModel,
                                        inputs_.Configuration.get(), logger_.get());
}

std::shared_ptr<Ads::AdAnalyticsPlugin>
ServiceComposition::CreateAdsAnalytics(std::shared_ptr<Analytics::IAnalyticsProvider> analytics) {
    return AdsComposition::CreateAdsAnalytics(std::move(analytics), *inputs_.Player, inputs_.Device);
}

std::shared_ptr<TilloraAdEvents> ServiceComposition::CreateAdEventsHandler() {
    // The handler holds the player weakly and asks for the inventory at each use, so it does not
    // keep the player alive and gets null once the player is gone.
    std::weak_ptr<Player2> player = inputs_.Player;
    return std::make_shared<TilloraAdEvents>(parts_.AudioController, [player]() -> PlayerInventory* {
        auto held = player.lock();
        return held ? &held->Inventory() : nullptr;
    });
}

// Collects what step 14 needs from the root, the inputs and the optional parts. It has to run
// after step 13, which sets the event manager, and missing settings or ad view factories are
// passed on as null.
std::shared_ptr<Ads::AdProvider> ServiceComposition::CreateAdsProvider() {
    AdsComposition::Inputs ads;
    ads.Loggers = root_->LoggerFactory();
    ads.Settings = parts_.SettingsStore ? parts_.SettingsStore() : nullptr;
    ads.Analytics = eventManager_;
    ads.Updates = root_->GetService<IUpdateProvider>();
    ads.AdViews = parts_.AdViews ? parts_.AdViews() : nullptr;
    ads.Configuration = inputs_.Configuration.get();
    ads.Player = inputs_.Player;
    ads.Device = inputs_.Device;
    // Written after the device information is copied, so the root's present mode replaces whatever
    // value the inputs carried.
    ads.Device.DegradedMode = root_->IsDegradedMode();
    ads.Accounts = inputs_.Deployment.Ads;
    ads.Events = CreateAdEventsHandler();
    ads.Runtime = inputs_.AdsRuntime;
    return AdsComposition::CreateAdsProvider(ads);
}

} // namespace Corvella::Tillora
