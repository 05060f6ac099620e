/*
 * Builds the root, the fakes and the set-up that the feature composition tests share, and drives a
 * composition from start to end. The constructor fills the set-up's hooks and prepares a first
 * root; a test then adjusts the public members and calls Compose, which starts an initialization
 * that EndInitialization later cancels and steps to its end. NextStart repeats the preparation
 * with a new root, while the player, the configuration, the purchasing fake and the set-up carry
 * over. The Building hook links the composition to the test: it records class names in one member
 * and throws for those listed in another.
 */
#pragma once

// The root on a fresh engine runtime with the services the feature composition reads, two feature contexts
// over fakes, and a set-up whose every step reports the class it builds (and fails it when the test says).

#include "app/root/AM.h"
#include "placements/PlacementCollection.h"
#include "store/engine/PurchasingApiTestSupport.h"
#include "store/pages/PaymentPagesTestSupport.h"

#include "app/features/FeatureComposition.h"
#include "app/features/NoRemoteImages.h"
#include "app/root/AMTestSupport.h"

#include "backend/images/IImageLoader.h"
#include "features/framework/FeatureCollection.h"
#include "features/segments/DefaultSegmentQuery.h"
#include "features/segments/Segment.h"
#include "framework/app/IConfiguration.h"
#include "framework/app/ServiceRegistry.h"
#include "framework/app/StrongReferenceMessenger.h"
#include "framework/core/Exceptions.h"
#include "framework/states/StateFactory.h"
#include "framework/states/screens/IInAppMessagesFeature.h"
#include "player/state/PlayerTestSupport.h"
#include "store/IPurchaseManager.h"
#include "support/MapKeyValueStorage.h"
#include "ui/popups/framework/PopupServices.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace Corvella::App::Testing {

using MapConfiguration = Corvella::Testing::MapConfiguration;

// Knows the id 7 and no other, so a test can tell a known message from an unknown one. It gives a
// null action for any id, 7 included.
class KnownInApps final : public States::IInAppMessagesFeature {
public:
    bool HasInAppMessage(std::int32_t id) const override { return id == 7; }
    std::shared_ptr<States::IInAppMessageAction> CreateInAppMessageAction(std::int32_t,
                                                                          std::shared_ptr<const Funnel>) override {
        return nullptr;
    }
};

// Answers with a real query over an empty list, so callers can use the result without a null
// check.
class NoSegments final : public Segments::ISegmentQueryable {
public:
    std::shared_ptr<const Segments::ISegmentQuery> Query() override {
        return std::make_shared<const Segments::DefaultSegmentQuery>(
            std::vector<std::shared_ptr<const Segments::Segment>>{});
    }
};

// The framework features' context over the player, loggers, a messenger, no segments, no configuration, and the
// services the store feature takes from it (payment pages, the purchase service).
class BareFeatureContext final : public Features::IFeatureContext {
public:
    // A feature that starts to read one of the null members of this context needs a fake here
    // first.
    std::shared_ptr<IConfiguration> Configuration() const override { return nullptr; }
    std::shared_ptr<Analytics::IAnalyticsProvider> Analytics() const override { return nullptr; }
    std::shared_ptr<const ITimeProvider> TimeProvider() const override { return nullptr; }
    // Answers no configuration.
    std::shared_ptr<Data::IDataProvider> ConfigProvider() const override { return records; }
    std::shared_ptr<Assets::IContentProvider> ContentProvider() const override { return nullptr; }
    std::shared_ptr<Assets::IAssetProvider> AssetProvider() const override { return nullptr; }
    std::shared_ptr<const Features::IUrlResolver> ContentUrlResolver() const override { return nullptr; }
    std::shared_ptr<const Features::IUrlResolver> ServiceUrlResolver() const override { return nullptr; }
    std::shared_ptr<Segments::ISegmentQueryable> Segments() const override { return segments; }
    std::shared_ptr<Store::IPurchaseManager> PurchaseManager() const override { return purchases; }
    std::shared_ptr<Features::IFeatureTriggerFactory> TriggerFactory() const override { return nullptr; }
    std::shared_ptr<Tillora::IPlayer> Player() const override { return player; }
    std::shared_ptr<IMessenger> Messenger() const override { return messenger; }
    std::shared_ptr<IObjectSerializer> ObjectSerializer() const override { return nullptr; }
    std::shared_ptr<Logging::ILoggerFactory> LoggerFactory() const override { return loggers; }
    std::shared_ptr<const IClock> Clock() const override { return nullptr; }
    Task<> InitializeAsync(CancellationToken) override { return Task<>::CompletedTask(); }
    // Both lookups go to the same registry, which the fixture fills in PrepareRoot, so a service
    // added there is found either way.
    std::shared_ptr<void> GetService(std::type_index type) override { return services.GetService(type); }
    ServiceObject GetServiceObject(std::type_index type) override { return services.GetServiceObject(type); }

    ServiceRegistry services;
    std::shared_ptr<Data::IDataProvider> records = std::make_shared<Tillora::Testing::PaymentDataProvider>();

    std::shared_ptr<Store::IPurchaseManager> purchases = std::make_shared<Store::NullPurchaseManager>();
    // The player and the loggers are null until the fixture's constructor sets them, which has to
    // happen before the context is handed to a composition.
    std::shared_ptr<Tillora::IPlayer> player;
    std::shared_ptr<Logging::ILoggerFactory> loggers;
    std::shared_ptr<IMessenger> messenger = std::make_shared<StrongReferenceMessenger>();
    std::shared_ptr<Segments::ISegmentQueryable> segments = std::make_shared<NoSegments>();
};

// A player record whose runs the tests count on.
class RunsPlayer final : public Tillora::Player2 {
public:
    // WithCatalog runs while the base class's arguments are evaluated, so the catalog is set up
    // before Player2 is constructed. It is static because no object exists at that point. The
    // fixed seed 7 makes the random values repeat from run to run.
    explicit RunsPlayer(std::shared_ptr<IClock> clock)
        : Player2(WithCatalog(),
                  Tillora::Player2Dependencies{std::move(clock), std::make_shared<SeededRandom>(7),
                                               [] { return std::string(Tillora::Testing::DeviceUserId); }, nullptr}) {
        Initialize();
    }
    static std::shared_ptr<IAppInfo> WithCatalog() {
        Tillora::Testing::AppCatalog();
        return std::make_shared<Tillora::Testing::FakeAppInfo>();
    }
    // Repeats PostInitialize on the same record, which the tests use to bring SessionCount up to
    // the run they need.
    void StartNextRun() { PostInitialize(); }
};

class FeatureCompositionTest : public AMTest {
public:
    static constexpr const char* ServicesUrl = "https://services.test/";

    FeatureCompositionTest() {
        auto [factory, recorder] = Logging::RecordingLoggerTarget::CreateFactory(Logging::LogLevel::Trace, clock);
        loggers = factory;
        services->Add<Logging::ILoggerFactory>(loggers).Add<Tillora::IPlayer>(player);
        // The framework context and the product registry are given the same player and loggers, so
        // features of both kinds act on one record.
        frameworkContext->player = player;
        frameworkContext->loggers = loggers;
        // A new product context is made at each call, but the framework context below is one
        // shared object, which lets a test check by pointer that it was the one passed on.
        setup.ProductContext = [this](AM&) { return std::make_shared<Tillora::FeatureContext>(services); };
        setup.FrameworkContext = [this](AM&) -> std::shared_ptr<Features::IFeatureContext> { return frameworkContext; };
        setup.InAppMessages = [] { return std::make_shared<KnownInApps>(); };
        setup.Building = [this](const std::string& name) {
            // The name is recorded before the throw, so a step that is made to fail still appears
            // among the built ones.
            built.push_back(name);
            if (failing.contains(name)) {
                throw InvalidOperationException("failed: " + name);
            }
        };
        // The preparation comes last because it creates a logger and registers the player, and
        // both must be set by then.
        PrepareRoot();
    }
    // The initialization is ended in the destructor's body, while the composition, the root and
    // the fakes it works on still exist.
    ~FeatureCompositionTest() override { EndInitialization(); }

    // A new root with the services the composition reads.
    void PrepareRoot() {
        settings.Config.ServicesUrl = ServicesUrl;
        CreateRoot();
        // Its own start-up does not run: the frames here only carry the collection's initialization.
        root->GetGameObject()->SetActive(false);
        // A new root starts without these registrations, so they are repeated for each root and
        // point to the same player, configuration and purchasing fake.
        root->Register<Tillora::IPlayer>(player);
        root->SetPlacements(std::make_shared<Tillora::PlacementCollection>(loggers->CreateLogger("Placements")));
        root->Register<IConfiguration>(configuration);
        root->Register<Assets::IImageLoader>(std::make_shared<NoRemoteImages>());
        root->Register<States::IStateFactory>(std::make_shared<States::StateFactory>());
        root->Register<States::IStateExtensionPoints>(std::make_shared<States::StateExtensionsPoints>());
        root->Register<Tillora::IPurchasingApi>(purchasing);
        // These go into the framework context, not into the root. That context outlives the root,
        // so a further PrepareRoot adds the same types to it again.
        frameworkContext->services.Add<Tillora::PaymentPageCollection>(std::make_shared<Tillora::PaymentPageCollection>(
            configuration, std::make_shared<Tillora::Testing::PaymentDataProvider>(), player));
        frameworkContext->services.Add<Tillora::IPurchasingApi>(purchasing);
    }
    // The next start: the composition and the root go, the stored preferences stay.
    void NextStart() {
        // The order matters: the running task works on the composition, and the composition was
        // made with a reference to the root, so the task ends first, the composition goes next and
        // the root last.
        EndInitialization();
        composition.reset();
        Engine::Object::Destroy(root->GetGameObject());
        Step();
        PrepareRoot();
    }
    void EndInitialization() {
        // Without a running initialization nothing happens, so tests, NextStart and the destructor
        // can all call this, also one after another.
        if (initialization) {
            cancel->Cancel();
            // The limit of 200 frames makes an initialization that ignores its cancellation fail
            // the check below instead of hanging the test.
            for (int frame = 0; frame < 200 && !initialization->IsCompleted(); ++frame) {
                Step();
            }
            // EXPECT is used because ASSERT would return from here and skip the clean-up that
            // follows.
            EXPECT_TRUE(initialization->IsCompleted());
            initialization.reset();
            // A cancelled source stays cancelled, so the next Compose needs a new one or its
            // initialization would be cancelled from the start.
            cancel = std::make_unique<CancellationTokenSource>();
        }
    }

    // Starts the initialization without waiting for it. If InitFeaturesAsync throws, the
    // composition is already stored but no new task is, because the task is made before emplace
    // puts it in place.
    FeatureComposition& Compose() {
        composition = std::make_unique<FeatureComposition>(*root, setup);
        initialization.emplace(composition->InitFeaturesAsync(cancel->Token()));
        return *composition;
    }
    // Counts what the root's collection holds, so objects that have an accessor but are not in the
    // collection do not show up here.
    std::int32_t FeatureCount() const { return root->Features()->Count(); }
    AM& Root() { return *root; }

    std::shared_ptr<Logging::ILoggerFactory> loggers;
    std::shared_ptr<RunsPlayer> player = std::make_shared<RunsPlayer>(clock);
    std::shared_ptr<MapConfiguration> configuration = std::make_shared<MapConfiguration>();
    // Starts out uninitialized, so that a test decides when the purchasing event is raised.
    std::shared_ptr<Tillora::Testing::FakePurchasingApi> purchasing = [] {
        auto uninitialized = std::make_shared<Tillora::Testing::FakePurchasingApi>();
        uninitialized->initialized = false;
        return uninitialized;
    }();
    std::shared_ptr<ServiceRegistry> services = std::make_shared<ServiceRegistry>();
    std::shared_ptr<BareFeatureContext> frameworkContext = std::make_shared<BareFeatureContext>();
    FeatureCompositionSetup setup;
    // Keeps the names in building order. NextStart does not clear it, so the names of several
    // starts follow one another.
    std::vector<std::string> built;
    // Holds class names as the Building hook receives them; a name no step reports has no effect.
    std::set<std::string> failing;
    std::unique_ptr<FeatureComposition> composition;
    std::unique_ptr<CancellationTokenSource> cancel = std::make_unique<CancellationTokenSource>();
    // Empty until Compose stores a task. As the last member it is destroyed first, ahead of the
    // token source and the composition.
    std::optional<Task<>> initialization;
};

} // namespace Corvella::App::Testing
