#include "app/infrastructure/ServiceComposition.h"

#include "ads/core/AdsCoreSupport.h"
#include "app/root/AMTestSupport.h"
#include "backend/http/LoopbackServer.h"
#include "farm/loading/FarmLoadingTestSupport.h"
#include "farm/scene/switching/VistaraSwitchController.h"
#include "player/state/PlayerTestSupport.h"

#include "app/infrastructure/FontManager.h"
#include "app/infrastructure/InfrastructurePublicApi.h"

#include "account/IShareApi.h"
#include "analytics/RecordingAnalyticsProvider.h"
#include "analytics/SingularInitializer.h"
#include "backend/cloud/ICloudConfig.h"
#include "backend/cloud/IFirebaseApi.h"
#include "backend/cloud/InboxMessagesService.h"
#include "backend/signin/GoogleAuthResult.h"
#include "backend/signin/PlayGamesAuthResult.h"
#include "backend/support/IPlayerCountryCodeUpdater.h"
#include "farm/camera/SceneCamera.h"
#include "features/segments/app/SegmentCollection.h"
#include "framework/app/Messenger.h"
#include "framework/core/TaskCompletionSource.h"
#include "framework/platform/SyncContextUtility.h"
#include "framework/states/StateFactory.h"
#include "platform/ads/MediationSdk.h"
#include "platform/engine/DeeplinkReceiver.h"
#include "player/record/PlayerLevelMessages.h"
#include "player/skus/SkuCostProvider.h"
#include "store/IPurchaseManager.h"
#include "store/IPurchaseProvider.h"
#include "store/engine/EnginePurchaseManager.h"
#include "store/engine/PurchaseTestSupport.h"
#include "story/data/ICharacterLoader.h"
#include "story/scene/ScriptManager.h"
#include "support/ScratchFolder.h"
#include "tasks/model/TasksUtility.h"
#include "ui/audio/AudioController.h"
#include "wordgame/boosters/pregame/PreGameBoosterController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <string>
#include <thread>
#include <typeindex>
#include <vector>

namespace Corvella::Tillora {
namespace {

class FakeCountryCode final : public Support::IPlayerCountryCodeUpdater {
public:
    void Update() override { ++updates; }
    int updates = 0;
};

class FakeCharacters final : public Story::ICharacterLoader {
public:
    Task<std::shared_ptr<Story::CharacterData_SO>> LoadCharacterAsync(const std::string&, CancellationToken) override {
        return Task<std::shared_ptr<Story::CharacterData_SO>>::FromResult(nullptr);
    }
    void ReleaseCharacter(const std::shared_ptr<Story::CharacterData_SO>&) override {}
};

// The inbox's switch, counting how often the inbox asked it (it asks when it starts).
class CountingCloudConfig final : public Cloud::ICloudConfig {
public:
    std::string UserProfileDatabaseUrl() const override { return {}; }
    std::string AnalyticsBlacklist() const override { return {}; }
    bool InboxMessagesServiceEnabled() const override {
        ++asked;
        return false;
    }
    mutable int asked = 0;
};

// The cloud client as the registry sees it: every call is refused; only the keys matter here.
class FakeFirebase final : public Cloud::IFirebaseApi {
public:
    Event<Cloud::ISignInApi&, const Cloud::SignInCompletedEventArgs&>& SignInCompleted() override { return signIn_; }
    bool IsAppleUser() const override { return false; }
    bool IsGoogleUser() const override { return false; }
    bool IsSignedIn() const override { return false; }
    Task<Cloud::SignInResultPtr> AuthenticateAsync(CancellationToken) override {
        return Refused<Cloud::SignInResultPtr>();
    }
    Task<Cloud::SignInResultPtr> SignInAppleAsync(CancellationToken) override {
        return Refused<Cloud::SignInResultPtr>();
    }
    Task<Cloud::SignInResultPtr> SignInGoogleAsync(CancellationToken) override {
        return Refused<Cloud::SignInResultPtr>();
    }
    Task<std::vector<Cloud::InboxMessageDto>> GetUserInboxMessagesAsync(CancellationToken) override {
        return Refused<std::vector<Cloud::InboxMessageDto>>();
    }
    Task<> RemoveInboxMessageAsync(std::string, CancellationToken) override { return Refused<void>(); }
    Task<> PushUserDataAsync(std::shared_ptr<const Cloud::DatabaseUserDataDto>, CancellationToken) override {
        return Refused<void>();
    }
    Task<std::vector<Cloud::GiftDto>> GetGiftsAsync(CancellationToken) override {
        return Refused<std::vector<Cloud::GiftDto>>();
    }
    Task<> RemoveGiftAsync(std::string, CancellationToken) override { return Refused<void>(); }
    Task<std::optional<Cloud::UserProfileDto>> GetUserProfileAsync(std::string, CancellationToken) override {
        return Refused<std::optional<Cloud::UserProfileDto>>();
    }
    Task<std::string> GetTokenAsync(bool, CancellationToken) override { return Refused<std::string>(); }
    Event<Cloud::IFirebaseApi&, const Cloud::FirebaseMessageReceivedEventArgs&>& MessageReceived() override {
        return message_;
    }
    std::shared_ptr<ITokenProvider> CvTokenProvider() const override { return nullptr; }
    Task<> InitializeAsync(CancellationToken) override { return Refused<void>(); }

private:
    template <typename T> static Task<T> Refused() {
        return Task<T>::FromException(std::make_exception_ptr(NotSupportedException("no cloud in this test")));
    }
    Event<Cloud::ISignInApi&, const Cloud::SignInCompletedEventArgs&> signIn_;
    Event<Cloud::IFirebaseApi&, const Cloud::FirebaseMessageReceivedEventArgs&> message_;
};

// The audio controller's collections, answered at once and counted (its Init asks for both).
class SceneManagerAudioAssets final : public Audio::IAudioAssets {
public:
    Task<std::shared_ptr<const Audio::AudioItemCollectionSO>> LoadCollectionAsync(Engine::AssetReference,
                                                                                  std::shared_ptr<IAsyncActionQueue>,
                                                                                  std::string name,
                                                                                  CancellationToken) override {
        ++requests;
        return Task<std::shared_ptr<const Audio::AudioItemCollectionSO>>::FromResult(
            std::make_shared<const Audio::AudioItemCollectionSO>(std::move(name), std::vector<Audio::AudioItem>{}));
    }
    Task<std::shared_ptr<const Engine::AudioClipAsset>> LoadClipAsync(Engine::AssetReference) override {
        return Task<std::shared_ptr<const Engine::AudioClipAsset>>::FromResult(nullptr);
    }
    void Release(const std::shared_ptr<const Engine::Asset>&) override {}
    int requests = 0;
};

class ServiceCompositionTest : public App::Testing::AMTest {
protected:
    ServiceCompositionTest() : player(Testing::MakeTestPlayer(std::make_shared<ManualClock>(Testing::TestNow()))) {}
    ~ServiceCompositionTest() override {
        yield.TrySetResult();
        composition.reset();
    }

    ServiceCompositionInputs Inputs() {
        ServiceCompositionInputs inputs;
        inputs.Player = player;
        inputs.FallbackFontLanguageCodes = {"he", "zh"};
        inputs.FallbackFontReferences = {"fonts/he", "fonts/zh"};
        inputs.Device.DeviceModel = "Pixel 7";
        inputs.SaveFileLoadError = [] { return std::optional<std::string>("broken save"); };
        inputs.OpeningDeeplink = "tillora://gift?data=TOKEN&src=mail";
        inputs.DeeplinkReceiver = &receiver;
        inputs.RunsInARow = 3;
        inputs.AwakeTimer = 0.25f;
        inputs.StartTimer = 1.5f;
        inputs.StartupTimer = 2.125;
        inputs.TimeSinceAppStart = [] { return 3.75f; };
        inputs.CrashLog = [this](const std::string& line) { crashLines.push_back(line); };
        inputs.YieldToMainLoop = [this] { return yield.Task(); };
        // The manual runtime's timers and clock, with the engine's main-thread hand-off: the request queue's worker
        // goes on on a pool thread, and what it reports must reach the analytics on the main thread, as in the game.
        adsRuntime = ads.Runtime();
        adsRuntime.InvokeOnMainThread = Ads::AdRuntime::Default().InvokeOnMainThread;
        inputs.AdsRuntime = &adsRuntime;
        return inputs;
    }
    ServiceCompositionParts Parts() {
        ServiceCompositionParts parts;
        parts.CreateStateFactory = [] { return std::make_shared<States::StateFactory>(); };
        parts.CreateCountryCodeUpdater = [this] { return countryCode; };
        parts.CreateCloudClient = [this] {
            return CloudClient{.Firebase = nullptr, .Analytics = events, .Providers = {}};
        };
        parts.CreateCharacterLoader = [] { return std::make_shared<FakeCharacters>(); };
        parts.SignInAsync = [this](CancellationToken) { return signIn.Task(); };
        return parts;
    }
    void Compose(ServiceCompositionInputs inputs, ServiceCompositionParts parts) {
        composition = std::make_shared<ServiceComposition>(*root, std::move(inputs), std::move(parts));
        task = composition->InitServicesAsync({});
    }
    std::vector<std::type_index> ComposedKeys() const {
        const auto& keys = root->Services().Keys();
        return std::vector<std::type_index>(keys.begin() + static_cast<std::ptrdiff_t>(wakeUpKeys), keys.end());
    }
    // The events sent, but those of the ads' loads (the stand-in's first load answers at once).
    std::vector<std::string> StartupEventNames() const {
        std::vector<std::string> names = events->EventNames();
        std::erase_if(names, [](const std::string& name) { return name.rfind("ad_", 0) == 0; });
        return names;
    }
    const Analytics::RecordedAnalyticsEvent* Find(const std::string& name) const {
        static std::vector<Analytics::RecordedAnalyticsEvent> held;
        held = events->Events();
        const auto found = std::find_if(held.begin(), held.end(), [&](const auto& e) { return e.Name == name; });
        return found == held.end() ? nullptr : &*found;
    }
    void Start() {
        CreateRoot();
        wakeUpKeys = root->Services().Keys().size();
    }
    // The yield and the sign-in end, and the composition goes (for the next case of a table).
    void EndTheStart() {
        yield.TrySetResult();
        Step();
        signIn.TrySetResult();
        Step();
        yield = TaskCompletionSource<>();
        signIn = TaskCompletionSource<>();
        composition.reset();
    }
    // The farm loads' services of the farm subsystem over stepped test assets (the farm folder is the root's).
    std::shared_ptr<FarmLoadServices> FarmServices() {
        auto services = std::make_shared<FarmLoadServices>();
        services->CurrentTaskLocation = [](const std::string&) { return std::string(); };
        services->IsFarmCompleted = [](const std::string&) { return false; };
        services->ConfigAccess = std::make_shared<Testing::NullRecords>();
        services->Assets = farmAssets;
        services->Logger = root->LoggerFactory()->CreateLogger("Farm");
        return services;
    }

    Ads::Testing::ManualAdRuntime ads;
    Ads::AdRuntime adsRuntime;
    std::shared_ptr<Player2> player;
    std::shared_ptr<Analytics::RecordingAnalyticsProvider> events =
        std::make_shared<Analytics::RecordingAnalyticsProvider>();
    std::shared_ptr<FakeCountryCode> countryCode = std::make_shared<FakeCountryCode>();
    TaskCompletionSource<> yield;
    TaskCompletionSource<> signIn;
    std::vector<std::string> crashLines;
    Engine::DeeplinkReceiver receiver;
    std::shared_ptr<ServiceComposition> composition;
    Task<> task;
    std::size_t wakeUpKeys = 0;
    std::shared_ptr<Testing::SteppedFarmAssets> farmAssets =
        std::make_shared<Testing::SteppedFarmAssets>(std::make_shared<std::vector<std::string>>());
};

TEST_F(ServiceCompositionTest, TheStepsRegisterTheirKeysInTheRegistrysOrder) {
    Start();
    // The ads' SDK stand-in, with nothing to fill; it answers on the main thread with the frames.
    SyncContextUtility::Initialize();
    Engine::MediationSdk adSdk(
        Engine::HouseInventory{},
        {.AdFill = Engine::MediationSdkOptions::Fill::None, .InsideConsentRegion = false, .Online = {}});
    auto parts = Parts();
    auto firebase = std::make_shared<FakeFirebase>();
    parts.CreateCloudClient = [&] { return CloudClient{.Firebase = firebase, .Analytics = events, .Providers = {}}; };
    parts.CreateShareApi = [this] { return InfrastructurePublicApi::CreateShareApi(player, root->LoggerFactory()); };
    auto inboxSwitch = std::make_shared<CountingCloudConfig>();
    parts.CreateInbox = [&] {
        return std::make_shared<Cloud::InboxMessagesService>(firebase, inboxSwitch, nullptr, root->LoggerFactory());
    };
    Store::Testing::PurchaseWorld world;
    auto billing = std::make_shared<Store::Testing::ManualStore>();
    std::shared_ptr<Store::EnginePurchaseManager> purchases;
    parts.CreatePurchasing = [&] {
        purchases = InfrastructurePublicApi::CreatePurchasingApi(
            world.players.player, world.segments, world.pages, world.players.appInfo, world.analytics,
            root->LoggerFactory()->CreateLogger("IAP"),
            Store::EnginePurchaseManagerServices{.Store = billing,
                                                 .Preferences = world.preferences,
                                                 .Clock = world.clock,
                                                 .Network = nullptr,
                                                 .SaveWriter = nullptr});
        return PurchasingServices{.Purchasing = purchases, .PurchaseManager = purchases, .Provider = billing};
    };
    Compose(Inputs(), std::move(parts));
    const std::vector<std::type_index> expected = {
        typeid(IFontManager),
        typeid(States::StateFactory),
        typeid(States::IStateFactory),
        typeid(States::IStateExtensionPoints),
        typeid(Support::IPlayerCountryCodeUpdater),
        typeid(IDeeplinkApi),
        typeid(IShareApi),
        typeid(Cloud::IFirebaseApi),
        typeid(ITokenProvider),
        typeid(Cloud::ISignInApi),
        typeid(Cloud::IUserDataAccess),
        typeid(Infrastructure::CVEventManager),
        typeid(Analytics::ISingularAnalyticsImpl),
        typeid(Analytics::IAnalyticsProvider),
        typeid(IAdsUserConsent),
        typeid(Ads::IAdProvider),
        typeid(IPurchasingApi),
        typeid(Store::IPurchaseManager),
        typeid(Store::IPurchaseProvider),
        typeid(Billing::IStoreService),
        typeid(Story::ICharacterLoader),
    };
    EXPECT_EQ(ComposedKeys(), expected);
    // One cloud client behind its four keys, and the purchase manager's own billing service.
    EXPECT_EQ(root->GetService<ITokenProvider>().get(), static_cast<ITokenProvider*>(firebase.get()));
    EXPECT_EQ(root->GetService<Cloud::IUserDataAccess>().get(), static_cast<Cloud::IUserDataAccess*>(firebase.get()));
    EXPECT_EQ(root->GetService<Billing::IStoreService>(), billing);
    EXPECT_EQ(root->GetService<Store::IPurchaseProvider>(), purchases) << "the manager is the framework's provider";
    EXPECT_EQ(composition->FirebaseService(), firebase);
    EXPECT_EQ(composition->IapManager(), purchases);
    // The link the game was opened with reached the deep-link service through the platform's receiver.
    const auto opened = composition->DeeplinkManager()->GetLastDeeplink();
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->Url(), "tillora://gift?data=TOKEN&src=mail");
    EXPECT_EQ(opened->UrlQuery().at("data"), "TOKEN");
    EXPECT_EQ(countryCode->updates, 1) << "the composition starts the lookup";
    EXPECT_EQ(composition->CountryCodeUpdater(), countryCode);
    EXPECT_NE(composition->InboxMessagesService(), nullptr);
    EXPECT_EQ(inboxSwitch->asked, 1) << "the inbox was not started";
    EXPECT_NE(composition->FontManager(), nullptr);
    EXPECT_EQ(root->EventManager(), composition->EventManager());
    EXPECT_EQ(adSdk.InitializeCalls(), 1) << "started without waiting";
    yield.TrySetResult();
    Step();
    signIn.TrySetResult();
    Step();
    EXPECT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_TRUE(composition->AdProvider()->IsInitialized()) << "the SDK answered with a frame";
    // The provider lets go of the SDK before it goes.
    composition->AdProvider()->Dispose();
}

TEST_F(ServiceCompositionTest, AThrowingStepLeavesItsFieldAndKeysEmptyAndTheNextStepRuns) {
    struct Case {
        int step;
        std::vector<std::type_index> absent;
    };
    const Case cases[] = {
        {3, {typeid(IFontManager)}},
        {8, {typeid(SkuCostProvider), typeid(ISkuCostProvider)}},
        {13, {typeid(Analytics::IAnalyticsProvider)}},
        {16, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        NewRuntime(Options());
        Start();
        auto inputs = Inputs();
        auto parts = Parts();
        if (c.step == 3) {
            inputs.FallbackFontLanguageCodes = {"he", "he"};
        }
        parts.CreateSkuCosts = [&](CancellationToken) -> std::shared_ptr<SkuCostProvider> {
            if (c.step == 8) {
                throw InvalidOperationException("no costs");
            }
            return nullptr;
        };
        if (c.step == 13) {
            parts.CreateCloudClient = []() -> CloudClient { throw InvalidOperationException("no cloud"); };
        }
        parts.CreateFarmLoadServices = [&]() -> std::shared_ptr<FarmLoadServices> {
            if (c.step == 16) {
                throw InvalidOperationException("no farms");
            }
            return FarmServices();
        };
        Compose(std::move(inputs), std::move(parts));
        const auto keys = ComposedKeys();
        for (const auto& key : c.absent) {
            EXPECT_EQ(std::find(keys.begin(), keys.end(), key), keys.end()) << key.name();
        }
        EXPECT_EQ(composition->FontManager() == nullptr, c.step == 3);
        EXPECT_EQ(composition->EventManager() == nullptr, c.step == 13);
        // Without the farm loader there is no background loader over it either, and the root answers neither.
        EXPECT_EQ(composition->FarmLoaderService() == nullptr, c.step == 16);
        EXPECT_EQ(composition->FarmBackgroundLoaderService() == nullptr, c.step == 16);
        EXPECT_EQ(App::AM::FarmLoader(), std::static_pointer_cast<IFarmLoader>(composition->FarmLoaderService()));
        EXPECT_EQ(App::AM::FarmBackgroundLoader(), composition->FarmBackgroundLoaderService());
        // The later steps ran: the deep links (11) after 3 and 8, the ads (14) after 13, characters (18) after 16.
        EXPECT_NE(std::find(keys.begin(), keys.end(), typeid(IDeeplinkApi)), keys.end());
        EXPECT_NE(std::find(keys.begin(), keys.end(), typeid(Ads::IAdProvider)), keys.end());
        EXPECT_EQ(keys.back(), typeid(Story::ICharacterLoader));
        yield.TrySetResult();
        Step();
        signIn.TrySetResult();
        Step();
        // Without an event manager the start-up events cannot be sent: that ends the task with the error.
        EXPECT_EQ(task.IsFaulted(), c.step == 13);
        yield = TaskCompletionSource<>();
        signIn = TaskCompletionSource<>();
        composition.reset();
    }
}

// Step 20 over the four scene managers as the scene has them before the composition: in each row one Init throws
// (or none does); the throw is logged under its manager's name and every other manager, the later ones too, is
// initialised, in the fixed order.
TEST_F(ServiceCompositionTest, EachSceneManagerInitsInItsOwnGuardInOrderAndAThrowingOneLeavesTheNextInitialised) {
    const std::vector<std::string> order = {"audio controller", "pre-game boosters", "story scripts", "camera"};
    for (int throwing = -1; throwing < 4; ++throwing) {
        SCOPED_TRACE(throwing);
        NewRuntime(Options());
        Start();
        Engine::GameObject* cameraObject = Engine::GameObject::Create("Farm camera");
        auto* audio = Engine::GameObject::Create("Audio")->AddComponent<Audio::AudioController>();
        const auto audioAssets = std::make_shared<SceneManagerAudioAssets>();
        audio->SetAssets(audioAssets);
        const auto boosters = std::make_shared<Lexiweave::PreGameBoosterController>();
        const auto scripts = std::make_shared<Story::ScriptManager>(nullptr, nullptr);
        const auto camera = std::make_shared<SceneCamera>();
        auto* zoom = cameraObject->AddComponent<PinchZoom>();
        camera->Attach(zoom);
        ASSERT_FALSE(zoom->IsInited()) << "attached before the scene's camera is initialised";

        std::vector<std::string> ran;
        const std::vector<std::function<void()>> inits = {[audio] { audio->Init(); }, [boosters] { boosters->Init(); },
                                                          [scripts] { scripts->Init(); }, [camera] { camera->Init(); }};
        auto parts = Parts();
        for (int i = 0; i < 4; ++i) {
            parts.InitSceneManagers.push_back(
                SceneManagerInit{order[static_cast<std::size_t>(i)], [&ran, &order, &inits, i, throwing] {
                                     ran.push_back(order[static_cast<std::size_t>(i)]);
                                     if (i == throwing) {
                                         throw InvalidOperationException("no scene manager today");
                                     }
                                     inits[static_cast<std::size_t>(i)]();
                                 }});
        }
        Compose(Inputs(), std::move(parts));

        EXPECT_EQ(ran, order);
        EXPECT_EQ(audioAssets->requests == 2, throwing != 0) << "the audio controller loads its two collections";
        EXPECT_EQ(boosters->IsInited(), throwing != 1);
        EXPECT_EQ(scripts->IsInited(), throwing != 2);
        EXPECT_EQ(camera->IsInited(), throwing != 3);
        EXPECT_EQ(zoom->IsInited(), throwing != 3) << "the attached farm camera is initialised with the scene's";
        std::vector<std::string> failures;
        for (const auto& entry : steps->log->Entries()) {
            if (entry.Level == Logging::LogLevel::Error && entry.Message.find("Service step 20") == 0) {
                failures.push_back(entry.Message);
            }
        }
        if (throwing < 0) {
            EXPECT_TRUE(failures.empty());
        } else {
            ASSERT_EQ(failures.size(), 1u);
            EXPECT_NE(failures[0].find("(scene manager " + order[static_cast<std::size_t>(throwing)] + ")"),
                      std::string::npos)
                << failures[0];
        }
        // A farm camera that comes after the step is initialised as it attaches, when the step initialised the
        // scene's camera.
        auto* later = Engine::GameObject::Create("Next farm camera")->AddComponent<PinchZoom>();
        camera->Attach(later);
        EXPECT_EQ(camera->Current(), later);
        EXPECT_EQ(later->IsInited(), throwing != 3);
        EndTheStart();
    }
}

TEST_F(ServiceCompositionTest, TheOneFarmLoaderIsTheRootsAndLoadsOnTheRootWithItsDegradedModeAndReactions) {
    for (const bool degraded : {false, true}) {
        SCOPED_TRACE(degraded ? "degraded" : "full");
        NewRuntime(Options());
        settings.ForceDegradedMode = degraded;
        farmAssets = std::make_shared<Testing::SteppedFarmAssets>(std::make_shared<std::vector<std::string>>());
        Start();
        ASSERT_EQ(root->IsDegradedMode(), degraded);
        auto farms = std::make_shared<FarmDataCollection_SO>();
        farms->_farms = {Testing::MakeFarm("Venice", 2, 2)};
        root->SetFarmsData(farms);
        auto parts = Parts();
        std::shared_ptr<FarmLoadServices> given;
        parts.CreateFarmLoadServices = [&] {
            given = FarmServices();
            return given;
        };
        Compose(Inputs(), std::move(parts));
        const auto loader = composition->FarmLoaderService();
        ASSERT_NE(loader, nullptr);
        EXPECT_EQ(App::AM::FarmLoader(), std::static_pointer_cast<IFarmLoader>(loader)) << "one loader in the game";
        ASSERT_NE(App::AM::FarmBackgroundLoader(), nullptr);
        EXPECT_EQ(App::AM::FarmBackgroundLoader(), composition->FarmBackgroundLoaderService());
        // The task rules come after the loader: they reach what it loads with.
        EXPECT_EQ(given->TaskCosts, nullptr);
        const auto costs = std::make_shared<TasksUtility>(TasksUtilityServices{});
        composition->SetFarmTaskCosts(costs);
        EXPECT_EQ(given->TaskCosts, costs);
        // The farm's folder is the root's to answer: none while no switch controller has registered.
        ASSERT_TRUE(given->FarmParentTransform);
        EXPECT_EQ(given->FarmParentTransform(), nullptr);
        EXPECT_FALSE(App::AM::IsVistaraLoaded());

        // The loader reads the root's farm data set and degraded mode when it loads, and runs on the root (no
        // other object hosts its routines); the farm waits for the folder of the switch controller, once it has
        // registered with the root. The root's reactions report the load through the event manager.
        const EventSubscription stepper =
            runtime->AddFrameSystem(Engine::FramePhase::EarlyUpdate, [this] { farmAssets->Step(); });
        auto load = App::AM::FarmLoader()->LoadAndInstantiateFarmAsync("Venice", nullptr, {});
        Steps(20);
        EXPECT_FALSE(load.IsCompleted()) << "no farm folder yet";
        Engine::GameObject* folder = Engine::GameObject::Create("Farms");
        VistaraSwitchServices switching;
        switching.Farms = farms;
        switching.Loader = loader;
        const auto switcher = std::make_shared<VistaraSwitchController>(std::move(switching), folder,
                                                                        Engine::GameObject::Create("NextFarm"));
        App::AM::Register(switcher);
        EXPECT_TRUE(App::AM::IsVistaraLoaded());
        EXPECT_EQ(given->FarmParentTransform(), folder);
        for (int frame = 0; frame < 200 && !load.IsCompleted(); ++frame) {
            Step();
        }
        ASSERT_TRUE(load.IsCompleted());
        ASSERT_TRUE(load.IsCompletedSuccessfully()) << ExceptionMessage(load.Exception());
        const auto operation = std::dynamic_pointer_cast<FarmLoadOperation>(GetResult(load));
        ASSERT_NE(operation, nullptr);
        ASSERT_FALSE(operation->Lists().load.empty());
        EXPECT_EQ(operation->FarmGo()->Parent(), folder);
        EXPECT_EQ(operation->Lists().load.front()->LocationAsset().RuntimeKey(), degraded ? "locd/L0" : "loc/L0");
        EXPECT_NE(Find("loading_started"), nullptr);
        EXPECT_NE(Find("loading_done"), nullptr);
        EXPECT_THROW(App::AM::FarmLoader()->LoadAndInstantiateFarmAsync("Nowhere", nullptr, {}), ArgumentException);

        EndTheStart();
        events = std::make_shared<Analytics::RecordingAnalyticsProvider>();
    }
}

TEST_F(ServiceCompositionTest, TheStartupEventsWaitForTheYieldAndInstallComesOnlyOnTheFirstRun) {
    Start();
    Compose(Inputs(), Parts());
    EXPECT_TRUE(events->Events().empty()) << "the feature composition runs before the events";
    yield.TrySetResult();
    Step();
    EXPECT_EQ(StartupEventNames(), (std::vector<std::string>{"install", "application_start", "session"}));
    const auto* start = Find("application_start");
    ASSERT_NE(start, nullptr);
    std::vector<std::string> names;
    for (const auto& parameter : start->Parameters) {
        names.push_back(parameter.Name());
        EXPECT_NE(parameter.Name(), "save_file_load_error") << "nothing on the first run";
        if (parameter.Name() == "deep_link") {
            EXPECT_EQ(parameter.ToString(), "tillora://gift?data=***&src=mail");
        }
    }
    const std::vector<Analytics::AnalyticsParameter> timers(start->Parameters.end() - 6, start->Parameters.end() - 2);
    EXPECT_EQ(
        timers,
        (std::vector<Analytics::AnalyticsParameter>{
            {"awake_timer", 0.25}, {"start_timer", 1.5}, {"startup_timer", 2.125}, {"time_since_app_start", 3.75}}))
        << "the timers go out as numbers";
    EXPECT_EQ(std::vector<std::string>(names.end() - 6, names.end()),
              (std::vector<std::string>{"awake_timer", "start_timer", "startup_timer", "time_since_app_start",
                                        "sessionTime", "deep_link"}));
    const auto* session = Find("session");
    ASSERT_NE(session, nullptr);
    names.clear();
    for (const auto& parameter : session->Parameters) {
        names.push_back(parameter.Name());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"consecutive_days", "degraded_mode", "degraded_version", "session_id",
                                               "opened_console", "consent_region"}))
        << "no consent_accepted while the SDK has none";
    signIn.TrySetResult();
    Step();
    EXPECT_TRUE(task.IsCompletedSuccessfully());

    composition.reset();
    NewRuntime(Options()); // the same data folder: a later run
    Start();
    events->Clear();
    yield = TaskCompletionSource<>();
    signIn = TaskCompletionSource<>();
    Compose(Inputs(), Parts());
    yield.TrySetResult();
    Step();
    EXPECT_EQ(StartupEventNames(), (std::vector<std::string>{"application_start", "session"}));
    const auto* later = Find("application_start");
    ASSERT_NE(later, nullptr);
    const auto error = std::find_if(later->Parameters.begin(), later->Parameters.end(),
                                    [](const auto& p) { return p.Name() == "save_file_load_error"; });
    ASSERT_NE(error, later->Parameters.end());
    EXPECT_EQ(error->ToString(), "broken save");
    signIn.TrySetResult();
    Step();
}

TEST_F(ServiceCompositionTest, TheRootsEventManagerIsBuiltOverTheCloudAnalyticsAndHearsTheMilestonesUntilDisposed) {
    Start();
    Compose(Inputs(), Parts());
    const auto manager = composition->AnalyticsManager();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(root->GetService<Infrastructure::CVEventManager>(), manager);
    EXPECT_EQ(root->GetService<Analytics::IAnalyticsProvider>(), manager) << "the one event manager";
    EXPECT_EQ(root->EventManager(), manager);
    EXPECT_EQ(root->GetService<Analytics::ISingularAnalyticsImpl>().get(),
              static_cast<Analytics::ISingularAnalyticsImpl*>(manager->SingularImpl().get()));
    // The SDK of step 1 hears the attribution provider's construction and the player data of the start.
    Attribution::AttributionSdk* sdk = Analytics::SingularInitializer::Sdk();
    ASSERT_NE(sdk, nullptr);
    const auto calls = sdk->CallTexts();
    EXPECT_NE(std::find(calls.begin(), calls.end(), "custom_user_id " + player->UserId()), calls.end());
    EXPECT_NE(
        std::find(calls.begin(), calls.end(), "global_property app_version=" + root->VersionStr() + " override=True"),
        calls.end());
    EXPECT_EQ(events->UserPropertyTexts().front(), "uid=" + player->UserId());

    MessengerExtensions::Send(*Messenger::Default(), PlayerLevelUpMessage(5));
    ASSERT_NE(Find("level_ended_5"), nullptr);
    EXPECT_EQ(Find("level_ended_5")->Timestamp, clock->UtcNow()) << "stamped with the game's clock";
    EXPECT_EQ(sdk->CallTexts().back(), "level_ended_5");
    composition->Dispose();
    EXPECT_TRUE(manager->IsDisposed());
    MessengerExtensions::Send(*Messenger::Default(), PlayerLevelUpMessage(10));
    EXPECT_EQ(Find("level_ended_10"), nullptr);
    EndTheStart();
}

// The device and app facts of an event log's records, all defaults.
class CompositionEventLogFacts final : public Analytics::EventLog::IAnalyticsAppInfo {
public:
    std::shared_ptr<const Analytics::EventLog::AnalyticsAppFacts> Facts() const override { return facts_; }

private:
    std::shared_ptr<const Analytics::EventLog::AnalyticsAppFacts> facts_ =
        std::make_shared<const Analytics::EventLog::AnalyticsAppFacts>();
};

TEST_F(ServiceCompositionTest, TheRootsEventManagerWritesItsEventLogInTheFolderTheEventLogPartNames) {
    Start();
    Corvella::Testing::ScratchFolder data;
    auto parts = Parts();
    int asked = 0;
    parts.CreateEventLog = [&] {
        ++asked;
        return EventLogParts{
            .AppInfo = std::make_shared<CompositionEventLogFacts>(), .Directory = data.Path(), .Url = std::nullopt};
    };
    Compose(Inputs(), std::move(parts));
    EXPECT_EQ(asked, 1);
    const auto manager = composition->AnalyticsManager();
    ASSERT_NE(manager, nullptr);
    manager->LogEvent("level_started", {});
    // The event log writes on a thread of its own: its batch is awaited (bounded), then the manager goes.
    const auto batchHolds = [&](const std::string& text) {
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(data.Path() / "AnalyticsV2", error)) {
            std::ifstream file(entry.path(), std::ios::binary);
            if (std::string(std::istreambuf_iterator<char>(file), {}).find(text) != std::string::npos) {
                return true;
            }
        }
        return false;
    };
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!batchHolds(R"("e":"level_started")") && std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    composition->Dispose();
    EXPECT_TRUE(batchHolds(R"("e":"level_started")")) << "no batch under " << data.Path();
    EndTheStart();
}

TEST_F(ServiceCompositionTest, ASignInFailureIsErrorEventSevenAndEndsTheTaskNormally) {
    Start();
    Compose(Inputs(), Parts());
    yield.TrySetResult();
    Step();
    signIn.TrySetException(std::make_exception_ptr(InvalidOperationException("offline")));
    Step();
    EXPECT_TRUE(task.IsCompletedSuccessfully());
    const auto* error = Find("app_errors");
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->Parameters[0], (Analytics::AnalyticsParameter{"code", std::int64_t{7}}));
    EXPECT_EQ(error->Parameters[1], (Analytics::AnalyticsParameter{"message", std::string("offline")}));
}

TEST_F(ServiceCompositionTest, TheSignInPluginReportsGoogleAndPlayGamesAndAFailedSignIn) {
    Start();
    Compose(Inputs(), Parts());
    auto plugin = composition->AuthPlugin();
    ASSERT_NE(plugin, nullptr);
    SignIn::Google::GoogleAuthResult google;
    google.SetIdToken("id-token");
    plugin->OnAuthenticateCompleted(google, nullptr);
    SignIn::PlayGames::PlayGamesAuthResult playGames;
    playGames.SetUserId("g123");
    plugin->OnAuthenticateCompleted(playGames, nullptr);
    plugin->OnAuthenticateFailed("Google", std::make_exception_ptr(InvalidOperationException("denied")), nullptr);
    EXPECT_EQ(events->EventTexts(),
              (std::vector<std::string>{"Google_connect()", "play_games_connected(play_games_id=g123)",
                                        "app_errors(code=8, message=denied)"}));
    yield.TrySetResult();
    Step();
    signIn.TrySetResult();
    Step();
}

TEST_F(ServiceCompositionTest, LowMemoryWritesTheWarningAndErrorEventTen) {
    Start();
    Compose(Inputs(), Parts());
    runtime->RaiseLowMemory();
    EXPECT_EQ(crashLines, std::vector<std::string>{"LowMemoryWarning"});
    EXPECT_EQ(events->EventTexts(), std::vector<std::string>{"app_errors(code=10, message=LowMemoryWarning)"});
    yield.TrySetResult();
    Step();
    signIn.TrySetResult();
    Step();
}

TEST_F(ServiceCompositionTest, TheStartLocksTheFallbackFontOfThePlayersLanguageOnly) {
    struct Case {
        const char* Language;
        std::int32_t HebrewLocks;
        std::int32_t ChineseLocks;
    };
    // "en" is drawn by the game's own fonts; "zh-Latn-pinyin" uses the Chinese font.
    for (const Case& c : {Case{"he", 1, 0}, Case{"en", 0, 0}, Case{"zh-Latn-pinyin", 0, 1}}) {
        SCOPED_TRACE(c.Language);
        NewRuntime(Options());
        Start();
        player->SetLanguage(c.Language);
        Compose(Inputs(), Parts());
        const auto fonts = std::dynamic_pointer_cast<FontManager>(composition->FontManager());
        ASSERT_NE(fonts, nullptr);
        EXPECT_EQ(fonts->Entry("he")->LockCount(), c.HebrewLocks);
        EXPECT_EQ(fonts->Entry("zh")->LockCount(), c.ChineseLocks);
        EndTheStart();
    }
}

// The country lookup as the composition makes it: the backend's updater over the root's HTTP stack, asking a
// loopback server that stands in for the services address.
class CountryCodeCompositionTest : public ServiceCompositionTest {
protected:
    CountryCodeCompositionTest() {
        // Each lookup asks under the services address of its own case (/<case>/api/): a request of an earlier
        // case that comes late (a lookup asked again after its start, still on its way when the case ended) is
        // answered but not counted as the current case's.
        server.Routes().Get(R"(/([a-z]+)/api/authenticator/cc/)",
                            [this](const httplib::Request& request, httplib::Response& response) {
                                bool current = false;
                                {
                                    std::lock_guard lock(mutex);
                                    current = request.matches[1] == caseName;
                                }
                                if (current) {
                                    ++requests;
                                }
                                if (hold && current) {
                                    gate.Enter();
                                    gate.WaitOpen();
                                }
                                std::lock_guard lock(mutex);
                                response.status = status;
                                response.set_content(body, "application/json");
                                if (current) {
                                    ++answered;
                                }
                            });
        server.Start();
        player->SetCountry("US");
    }
    ~CountryCodeCompositionTest() override {
        gate.Open();
        if (composition) {
            composition->Dispose();
        }
    }

    // The composition over the root whose services address is `address`, the lookup allowed to ask http on
    // the loopback host; the lookup's own part is left to the composition.
    void ComposeWithAddress(const std::string& address) {
        settings.Config.ServicesUrl = address;
        NewRuntime(Options());
        Start();
        auto inputs = Inputs();
        inputs.CountryCodeEndpoints.AllowLoopbackHttp = true;
        auto parts = Parts();
        parts.CreateCountryCodeUpdater = nullptr;
        Compose(std::move(inputs), std::move(parts));
    }
    // Frames (bounded) until the condition holds.
    template <typename Condition> bool FramesUntil(Condition condition) {
        for (int i = 0; i < 1000 && !condition(); ++i) {
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return condition();
    }
    std::vector<Logging::RecordedLogEntry> LookupWarnings() const {
        std::vector<Logging::RecordedLogEntry> warnings;
        for (const auto& entry : steps->log->Entries()) {
            if (entry.Category == "CountryCode" && entry.Level == Logging::LogLevel::Warning) {
                warnings.push_back(entry);
            }
        }
        return warnings;
    }
    // The lookup's answer is in its log: the code written or confirmed, or the warning.
    bool LookupEnded() const {
        for (const auto& entry : steps->log->Entries()) {
            if (entry.Category == "CountryCode" &&
                (entry.Level == Logging::LogLevel::Warning || entry.Message.find("confirmed") != std::string::npos)) {
                return true;
            }
        }
        return false;
    }
    bool Ignored() const { return Logged("Ignoring update call as current call is in progress."); }
    void FinishStartup() {
        yield.TrySetResult();
        Step();
        signIn.TrySetResult();
        Step();
    }

    Corvella::Testing::LoopbackServer server;
    Corvella::Testing::Gate gate;
    std::atomic<bool> hold{false};
    std::atomic<int> requests{0};
    std::atomic<int> answered{0};
    std::mutex mutex;
    std::string caseName = "held";
    int status = 200;
    std::string body = R"({"result":1,"cc":"DE"})";
};

TEST_F(CountryCodeCompositionTest, TheLookupAsksTheServicesAddressOnceAndAFailedAnswerIsOnlyAWarning) {
    struct Case {
        const char* Name;
        const char* Path;
        int Status;
        const char* Body;
        bool Served;
        const char* Country;
    };
    const Case cases[] = {
        {"confirmed", "confirmed", 200, R"({"result":1,"cc":"DE"})", true, "DE"},
        {"server error", "failing", 500, R"({"result":1,"cc":"DE"})", true, "US"},
        {"refused", "refused", 200, R"({"result":0,"cc":"DE"})", true, "US"},
        {"no server", "closed", 200, "", false, "US"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        {
            std::lock_guard lock(mutex);
            caseName = c.Path;
            status = c.Status;
            body = c.Body;
            requests = 0;
        }
        player->SetCountry("US");
        Corvella::Testing::LoopbackServer closed;
        closed.Start();
        closed.Stop(); // its port refuses every connection
        const std::string path = std::string("/") + c.Path + "/api/";
        ComposeWithAddress(c.Served ? server.Url(path) : closed.Url(path));
        ASSERT_NE(composition->CountryCodeUpdater(), nullptr);
        EXPECT_EQ(root->GetService<Support::IPlayerCountryCodeUpdater>(), composition->CountryCodeUpdater());
        ASSERT_TRUE(FramesUntil([&] { return LookupEnded(); })) << "the lookup never ended";
        EXPECT_EQ(requests.load(), c.Served ? 1 : 0);
        EXPECT_EQ(player->Country(), std::optional<std::string>(c.Country));
        const bool confirmed = std::string(c.Country) != "US";
        EXPECT_EQ(LookupWarnings().size(), confirmed ? 0u : 1u);
        if (!confirmed && !LookupWarnings().empty()) {
            EXPECT_EQ(LookupWarnings()[0].Message, "Unable to get country code.");
        }
        // The rest of the start goes on as if nothing happened.
        FinishStartup();
        EXPECT_TRUE(task.IsCompletedSuccessfully());
        EXPECT_EQ(StartupEventNames().back(), "session");
        composition.reset();
        steps->log->Clear();
    }
}

TEST_F(CountryCodeCompositionTest, ALookupStillRunningWhenTheCompositionIsDisposedIsCancelledAndLetGo) {
    hold = true;
    ComposeWithAddress(server.Url("/held/api/"));
    ASSERT_TRUE(gate.WaitEntered()) << "the lookup was not sent";
    const std::weak_ptr<Support::IPlayerCountryCodeUpdater> updater = composition->CountryCodeUpdater();
    // The root's start ends meanwhile and its loading-completed step asks again: one lookup at a time.
    Steps(5);
    EXPECT_TRUE(Ignored());

    composition->Dispose();
    // The cancelled request comes back quietly: no warning, and the server's late answer changes nothing.
    gate.Open();
    ASSERT_TRUE(FramesUntil([&] { return answered.load() == 1; }));
    for (int i = 0; i < 50; ++i) {
        Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_TRUE(LookupWarnings().empty());
    EXPECT_EQ(player->Country(), std::optional<std::string>("US"));
    EXPECT_EQ(requests.load(), 1);
    FinishStartup();
    composition.reset();

    // Nothing the request held keeps the lookup alive once its owners are gone.
    NewRuntime(Options());
    EXPECT_TRUE(updater.expired());
}

TEST_F(CountryCodeCompositionTest, WithoutAUsableServicesAddressThereIsNoLookupAndTheNextStepsRun) {
    struct Case {
        const char* Address;
        const char* Logged;
    };
    for (const Case& c : {Case{"", "No country code updates: the services address is empty"},
                          Case{"services/", "Service step 5 (country code) failed"}}) {
        SCOPED_TRACE(c.Address);
        ComposeWithAddress(c.Address);
        EXPECT_EQ(composition->CountryCodeUpdater(), nullptr);
        EXPECT_EQ(root->GetService<Support::IPlayerCountryCodeUpdater>(), nullptr);
        EXPECT_TRUE(Logged(c.Logged));
        EXPECT_NE(root->GetService<IDeeplinkApi>(), nullptr);
        FinishStartup();
        EXPECT_EQ(requests.load(), 0);
        composition.reset();
    }
}

} // namespace
} // namespace Corvella::Tillora
